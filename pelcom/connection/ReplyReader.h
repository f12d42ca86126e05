// One chunk of a printer's reply: waits for its first byte, then gathers until the line
// goes quiet, the buffer is full or the chunk has taken its time.
#pragma once

#include "transport/ByteStream.h"

#include <cstddef>

namespace pelcom {

struct ReplyWaits {
    int firstByteMs;
    int quietMs;
    int chunkLimitMs; // counted from the first byte, so a trickling printer cannot hold the read
};

// Bytes placed in the buffer, never more than size; 0 when nothing came in time. streamEnded,
// when given, is set once the stream ended during the chunk.
std::size_t readReplyChunk(ByteStream &stream, char *buffer, std::size_t size,
                           const ReplyWaits &waits, bool *streamEnded = nullptr);

} // namespace pelcom
