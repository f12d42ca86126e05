#include "OpenTarget.h"

#include "DeviceTransport_linux.h"
#include "FdStream_linux.h"
#include "OpenFailure.h"
#include "Settings.h"
#include "TcpTransport_linux.h"

#include <cerrno>
#include <unistd.h>

namespace pelcom {
namespace {

std::unique_ptr<Connection> connectionOver(UniqueFd fd, FdStream::Kind kind, const Timing &timing) {
    return std::make_unique<StreamConnection>(std::make_unique<FdStream>(std::move(fd), kind),
                                              timing);
}

} // namespace

std::unique_ptr<Connection> openTarget(const Target &target, LineSetup lineSetup) {
    Timing timing = timingFromEnvironment();
    if (target.kind == Target::Kind::Tcp) {
        UniqueFd fd = connectTcp(target.host, target.port, timing.connectTimeoutMs);
        if (!fd.valid())
            return nullptr;
        return connectionOver(std::move(fd), FdStream::Kind::Socket, timing);
    }
    UniqueFd fd = openDevice(target.device);
    if (!fd.valid())
        return nullptr;
    if (isFifo(fd.get()))
        return connectionOver(std::move(fd), FdStream::Kind::Fifo, timing);
    auto kind = FdStream::Kind::Device;
    if (lineSetup == LineSetup::Serial && ::isatty(fd.get())) {
        if (!setUpSerialLine(fd.get())) {
            reportOpenFailure(serialSetupFailureLine(target.device, errno));
            return nullptr;
        }
        kind = FdStream::Kind::SerialLine;
    }
    return connectionOver(std::move(fd), kind, timing);
}

} // namespace pelcom
