#include "Connection.h"

#include "DeviceTransport.h"
#include "FdIo.h"
#include "ReplyReader.h"

namespace pelcom {

FdConnection::FdConnection(UniqueFd fd, Kind kind, Timing timing)
    : fd_(std::move(fd)), kind_(kind), timing_(timing) {}

bool FdConnection::write(std::string_view bytes) {
    bool written = writeAllWithin(fd_.get(), bytes.data(), bytes.size(), timing_.writeTimeoutMs,
                                  kind_ == Kind::Socket);
    if (written)
        awaitingReply_ = true;
    return written;
}

std::size_t FdConnection::read(char *buffer, std::size_t size) {
    if (kind_ == Kind::Fifo)
        return 0;
    ReplyWaits waits{awaitingReply_ ? timing_.replyTimeoutMs : timing_.quietMs, timing_.quietMs,
                     timing_.replyTimeoutMs};
    awaitingReply_ = false;
    return readReplyChunk(fd_.get(), buffer, size, waits);
}

bool FdConnection::setBaudRate(int rate) {
    return kind_ == Kind::SerialLine && setSerialSpeed(fd_.get(), rate);
}

} // namespace pelcom
