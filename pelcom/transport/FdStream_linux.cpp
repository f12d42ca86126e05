#include "transport/FdStream_linux.h"

#include "transport/DeviceTransport_linux.h"
#include "transport/FdIo_linux.h"
#include "transport/OrderlyClose_linux.h"

namespace pelcom {

ReadOutcome FdStream::readWithin(char *buffer, std::size_t size, int waitMs) {
    return pelcom::readWithin(m_fd.get(), buffer, size, waitMs);
}

bool FdStream::writeAll(std::string_view bytes, int timeoutMs) {
    return writeAllWithin(m_fd.get(), bytes.data(), bytes.size(), timeoutMs,
                          m_kind == Kind::Socket);
}

bool FdStream::setBaudRate(int rate) {
    return m_kind == Kind::SerialLine && setSerialSpeed(m_fd.get(), rate);
}

bool FdStream::finish(const Timing &timing) {
    if (m_kind == Kind::Socket)
        return finishSocket(m_fd.get(), timing);
    if (m_kind == Kind::SerialLine)
        return drainSerialOutput(m_fd.get(), timing);
    return true;
}

} // namespace pelcom
