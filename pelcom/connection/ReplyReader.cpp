#include "connection/ReplyReader.h"

#include "system/Deadline.h"

#include <algorithm>

namespace pelcom {
namespace {

std::size_t readFirstBytes(ByteStream &stream, char *buffer, std::size_t size, int waitMs,
                           bool &ended) {
    Deadline deadline(waitMs);
    do {
        ReadOutcome outcome = stream.readWithin(buffer, size, deadline.remainingMs());
        ended = outcome.ended;
        if (outcome.bytes > 0 || outcome.ended)
            return outcome.bytes;
    } while (!deadline.passed());
    return 0;
}

} // namespace

std::size_t readReplyChunk(ByteStream &stream, char *buffer, std::size_t size,
                           const ReplyWaits &waits, bool *streamEnded) {
    bool ended = false;
    const auto result = [&](std::size_t bytes) {
        if (streamEnded)
            *streamEnded = ended;
        return bytes;
    };
    if (size == 0)
        return result(0);
    std::size_t received = readFirstBytes(stream, buffer, size, waits.firstByteMs, ended);
    if (received == 0 || ended)
        return result(received);
    Deadline chunkEnd(waits.chunkLimitMs);
    Deadline quiet(waits.quietMs);
    while (received < size) {
        int waitMs = std::min(quiet.remainingMs(), chunkEnd.remainingMs());
        if (waitMs == 0)
            break;
        ReadOutcome outcome = stream.readWithin(buffer + received, size - received, waitMs);
        ended = outcome.ended;
        if (ended)
            break;
        if (outcome.bytes > 0) {
            received += outcome.bytes;
            quiet = Deadline(waits.quietMs);
        }
    }
    return result(received);
}

} // namespace pelcom
