// Bounded reads and writes on a non-blocking descriptor.
#pragma once

#include "transport/ByteStream.h"

#include <cstddef>
#include <sys/types.h>

namespace pelcom {

// Waits up to waitMs until the descriptor is ready for the poll events; false on time-out or
// error. Interrupted waits go on.
bool waitReady(int fd, short events, int waitMs);

// Waits up to waitMs for data, then reads what is there (at most size bytes). A zero wait
// still takes what has already arrived.
ReadOutcome readWithin(int fd, char *buffer, std::size_t size, int waitMs);

// Writes all bytes, or fails once timeoutMs has passed without a byte being taken (errno
// ETIMEDOUT) or when the system refuses the write (its errno stays). Sockets are written
// without raising SIGPIPE, so a printer that hangs up cannot end the program.
bool writeAllWithin(int fd, const char *bytes, std::size_t size, int timeoutMs, bool isSocket);

} // namespace pelcom
