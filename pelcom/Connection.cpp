#include "Connection.h"

#include "DeviceTransport.h"
#include "FdIo.h"
#include "OrderlyClose.h"
#include "ReplyReader.h"

#include <algorithm>

namespace pelcom {

FdConnection::FdConnection(UniqueFd fd, Kind kind, Timing timing)
    : fd_(std::move(fd)), kind_(kind), timing_(timing), replyLimit_(timing.replyLimitMs) {}

FdConnection::~FdConnection() {
    if (!finished_)
        finish();
}

bool FdConnection::finish() {
    finished_ = true;
    if (kind_ == Kind::Socket)
        return finishSocket(fd_.get(), timing_);
    if (kind_ == Kind::SerialLine)
        return drainSerialOutput(fd_.get(), timing_);
    return true;
}

bool FdConnection::write(std::string_view bytes) {
    bool written = writeAllWithin(fd_.get(), bytes.data(), bytes.size(), timing_.writeTimeoutMs,
                                  kind_ == Kind::Socket);
    if (written) {
        awaitingReply_ = true;
        replyLimit_ = Deadline(timing_.replyLimitMs);
    }
    return written;
}

std::size_t FdConnection::read(char *buffer, std::size_t size) {
    if (kind_ == Kind::Fifo)
        return 0;
    int leftMs = replyLimit_.remainingMs();
    if (leftMs == 0)
        return 0;
    ReplyWaits waits{std::min(awaitingReply_ ? timing_.replyTimeoutMs : timing_.quietMs, leftMs),
                     timing_.quietMs, std::min(timing_.replyTimeoutMs, leftMs)};
    awaitingReply_ = false;
    return readReplyChunk(fd_.get(), buffer, size, waits);
}

bool FdConnection::setBaudRate(int rate) {
    return kind_ == Kind::SerialLine && setSerialSpeed(fd_.get(), rate);
}

} // namespace pelcom
