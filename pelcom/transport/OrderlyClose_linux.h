// Closing without losing the end of what was written.
#pragma once

#include "system/Timing.h"

namespace pelcom {

// A socket: stops sending, lets the printer take everything and reads away what it still
// says, so the close never resets the connection while data is in flight. Returns when the
// printer closes, when everything sent was taken and the printer had one reply time-out to
// finish, or when it took nothing for a write time-out. False, with errno, when what was sent may
// not have reached the printer: it reset the connection (ECONNRESET), which throws away what
// it had not yet read, or took nothing for a write time-out (ETIMEDOUT).
bool finishSocket(int fd, const Timing &timing);

// A serial line: waits until the line has sent what the driver still holds, or until nothing
// left it for a write time-out (false, ETIMEDOUT).
bool drainSerialOutput(int fd, const Timing &timing);

} // namespace pelcom
