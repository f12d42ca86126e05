#include "OpenTarget.h"

#include "DeviceTransport.h"
#include "OpenFailure.h"
#include "Settings.h"
#include "TcpTransport.h"

#include <cerrno>
#include <unistd.h>

namespace pelcom {

std::unique_ptr<Connection> openTarget(const Target &target, LineSetup lineSetup) {
    Timing timing = timingFromEnvironment();
    if (target.kind == Target::Kind::Tcp) {
        UniqueFd fd = connectTcp(target.host, target.port, timing.connectTimeoutMs);
        if (!fd.valid())
            return nullptr;
        return std::make_unique<FdConnection>(std::move(fd), FdConnection::Kind::Socket, timing);
    }
    UniqueFd fd = openDevice(target.device);
    if (!fd.valid())
        return nullptr;
    if (isFifo(fd.get()))
        return std::make_unique<FdConnection>(std::move(fd), FdConnection::Kind::Fifo, timing);
    auto kind = FdConnection::Kind::Device;
    if (lineSetup == LineSetup::Serial && ::isatty(fd.get())) {
        if (!setUpSerialLine(fd.get())) {
            reportOpenFailure(serialSetupFailureLine(target.device, errno));
            return nullptr;
        }
        kind = FdConnection::Kind::SerialLine;
    }
    return std::make_unique<FdConnection>(std::move(fd), kind, timing);
}

} // namespace pelcom
