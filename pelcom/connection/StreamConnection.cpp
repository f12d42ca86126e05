#include "connection/Connection.h"
#include "connection/ReplyReader.h"

#include <algorithm>

namespace pelcom {

StreamConnection::StreamConnection(std::unique_ptr<ByteStream> stream, Timing timing)
    : stream_(std::move(stream)), timing_(timing), replyLimit_(timing.replyLimitMs) {}

StreamConnection::~StreamConnection() {
    if (!finished_)
        finish();
}

bool StreamConnection::finish() {
    finished_ = true;
    return stream_->finish(timing_);
}

bool StreamConnection::write(std::string_view bytes) {
    bool written = stream_->writeAll(bytes, timing_.writeTimeoutMs);
    if (written) {
        awaitingReply_ = true;
        replyLimit_ = Deadline(timing_.replyLimitMs);
    }
    return written;
}

std::size_t StreamConnection::read(char *buffer, std::size_t size) {
    if (!stream_->carriesReplies())
        return 0;
    int leftMs = replyLimit_.remainingMs();
    if (leftMs == 0)
        return 0;
    ReplyWaits waits{std::min(awaitingReply_ ? timing_.replyTimeoutMs : timing_.quietMs, leftMs),
                     timing_.quietMs, std::min(timing_.replyTimeoutMs, leftMs)};
    awaitingReply_ = false;
    return readReplyChunk(*stream_, buffer, size, waits);
}

bool StreamConnection::setBaudRate(int rate) {
    return stream_->setBaudRate(rate);
}

} // namespace pelcom
