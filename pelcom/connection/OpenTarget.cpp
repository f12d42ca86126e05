/*
 * Opens a TCP or device byte stream for a target and wraps it in a StreamConnection. The same
 * timing bounds the opening and the later reads and writes, and is read afresh for each open.
 */
#include "connection/OpenTarget.h"

#include "connection/Settings.h"
#include "transport/DeviceTransport.h"
#include "transport/TcpTransport.h"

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
