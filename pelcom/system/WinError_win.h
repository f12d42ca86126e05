// Win32 and Winsock error numbers as the errno values the library reports on every system.
#pragma once

namespace pelcom {

// ECONNRESET for a connection the other side broke, EPIPE for one closed under a write,
// ETIMEDOUT for a wait the system gave up, EIO for anything else.
int errnoForWinError(unsigned long error);

// errno set from the error, then false: the form every failed write ends in.
bool failedWith(unsigned long error);

} // namespace pelcom
