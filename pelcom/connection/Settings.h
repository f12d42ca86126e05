// The library's settings, all from the environment: the program that loads it keeps none.
#pragma once

#include "system/Timing.h"

#include <optional>
#include <string>

namespace pelcom {

// PELCOM32_REPLY_TIMEOUT_MS, PELCOM32_QUIET_MS, PELCOM32_WRITE_TIMEOUT_MS,
// PELCOM32_REPLY_LIMIT_MS; a value that is not
// a whole number from 0 to 600000 keeps the default.
Timing timingFromEnvironment();

// The value of PELCOM32_<portKey> ("USB", "LPT1", "LPT2", "COM3"), when set and not empty.
std::optional<std::string> portOverride(const std::string &portKey);

} // namespace pelcom
