#include "OpenTarget.h"

#include "DeviceTransport_win.h"
#include "Settings.h"
#include "TcpTransport_win.h"

namespace pelcom {

std::unique_ptr<Connection> openTarget(const Target &target, LineSetup lineSetup) {
    Timing timing = timingFromEnvironment();
    std::unique_ptr<ByteStream> stream =
        target.kind == Target::Kind::Tcp
            ? connectTcp(target.host, target.port, timing.connectTimeoutMs)
            : openDevice(target.device, lineSetup, timing);
    if (!stream)
        return nullptr;
    return std::make_unique<StreamConnection>(std::move(stream), timing);
}

} // namespace pelcom
