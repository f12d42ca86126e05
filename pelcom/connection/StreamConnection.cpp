#include "connection/Connection.h"
#include "connection/ReplyReader.h"

#include <algorithm>

namespace pelcom {

StreamConnection::StreamConnection(std::unique_ptr<ByteStream> stream, Timing timing)
    : m_stream(std::move(stream)), m_timing(timing), m_replyLimit(timing.replyLimitMs) {}

StreamConnection::~StreamConnection() {
    if (!m_finished)
        finish();
}

bool StreamConnection::finish() {
    m_finished = true;
    return m_stream->finish(m_timing);
}

bool StreamConnection::write(std::string_view bytes) {
    bool written = m_stream->writeAll(bytes, m_timing.writeTimeoutMs);
    if (written) {
        m_awaitingReply = true;
        m_replyLimit = Deadline(m_timing.replyLimitMs);
        m_replyEnd = ReplyEnd::Quiet;
    }
    return written;
}

std::size_t StreamConnection::read(char *buffer, std::size_t size) {
    if (!m_stream->carriesReplies())
        return 0;
    int leftMs = m_replyLimit.remainingMs();
    if (leftMs == 0) {
        m_replyEnd = ReplyEnd::ReplyLimit;
        return 0;
    }
    const int firstByteMs = m_awaitingReply ? m_timing.replyTimeoutMs : m_timing.quietMs;
    ReplyWaits waits{std::min(firstByteMs, leftMs), m_timing.quietMs,
                     std::min(m_timing.replyTimeoutMs, leftMs)};
    m_awaitingReply = false;
    bool ended = false;
    const std::size_t received = readReplyChunk(*m_stream, buffer, size, waits, &ended);
    if (ended)
        m_replyEnd = ReplyEnd::StreamEnded;
    else if (received == 0 && leftMs < firstByteMs)
        m_replyEnd = ReplyEnd::ReplyLimit;
    return received;
}

bool StreamConnection::setBaudRate(int rate) {
    return m_stream->setBaudRate(rate);
}

} // namespace pelcom
