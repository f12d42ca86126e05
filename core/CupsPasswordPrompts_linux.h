// libcups would otherwise ask for a password on the terminal, out of the window's sight, and
// block the caller; a request the user may not make then fails with the scheduler's message.
#pragma once

namespace cups_prompts {

// The callback is kept per thread, so call this before each request.
void refusePasswordPrompts();

} // namespace cups_prompts
