#include "transport/FdStream_linux.h"

#include "transport/DeviceTransport_linux.h"
#include "transport/FdIo_linux.h"
#include "transport/OrderlyClose_linux.h"

namespace pelcom {

ReadOutcome FdStream::readWithin(char *buffer, std::size_t size, int waitMs) {
    return pelcom::readWithin(fd_.get(), buffer, size, waitMs);
}

bool FdStream::writeAll(std::string_view bytes, int timeoutMs) {
    return writeAllWithin(fd_.get(), bytes.data(), bytes.size(), timeoutMs, kind_ == Kind::Socket);
}

bool FdStream::setBaudRate(int rate) {
    return kind_ == Kind::SerialLine && setSerialSpeed(fd_.get(), rate);
}

bool FdStream::finish(const Timing &timing) {
    if (kind_ == Kind::Socket)
        return finishSocket(fd_.get(), timing);
    if (kind_ == Kind::SerialLine)
        return drainSerialOutput(fd_.get(), timing);
    return true;
}

} // namespace pelcom
