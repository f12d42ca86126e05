// What the system gives for one printer port: a byte stream in both directions, each wait
// bounded. Sockets, device files, serial lines and pipes each have one per system.
#pragma once

#include "system/Timing.h"

#include <cstddef>
#include <string_view>

namespace pelcom {

struct ReadOutcome {
    std::size_t bytes = 0;
    bool ended = false; // end of stream or an error: nothing more will come
    int error = 0;      // the error that ended it; 0 at the end of the stream
};

class ByteStream {
  public:
    virtual ~ByteStream() = default;

    // Waits up to waitMs for data, then reads what is there (at most size bytes). A zero wait
    // still takes what has already arrived.
    virtual ReadOutcome readWithin(char *buffer, std::size_t size, int waitMs) = 0;

    // Writes all bytes, or fails once timeoutMs has passed without a byte being taken (errno
    // ETIMEDOUT) or when the connection broke (errno ECONNRESET, EPIPE or EIO).
    virtual bool writeAll(std::string_view bytes, int timeoutMs) = 0;

    // Only a serial line has a speed to set.
    virtual bool setBaudRate(int) { return false; }

    // Lets the printer take what was written before the stream goes; false (errno set) when it
    // may not have. Called once.
    virtual bool finish(const Timing &) { return true; }

    // A pipe or FIFO only carries data to its reader: nothing comes back through it.
    virtual bool carriesReplies() const { return true; }
};

} // namespace pelcom
