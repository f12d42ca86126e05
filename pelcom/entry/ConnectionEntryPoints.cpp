// Opening and closing the one connection. Every open closes the current connection first,
// whether or not the new one opens.
#include "Pelcom32.h"

#include "connection/CurrentConnection.h"
#include "connection/OpenTarget.h"
#include "connection/PortTarget.h"
#include "connection/Settings.h"
#include "entry/GuardedCall.h"
#include "system/OpenFailure.h"

namespace {

int32_t openPort(const std::optional<std::string> &portKey, std::string_view asked,
                 pelcom::LineSetup lineSetup) {
    if (!portKey) {
        pelcom::reportOpenFailure(pelcom::portFailureLine(std::string(asked), "no such port"));
        return 0;
    }
    auto target = pelcom::targetForPort(*portKey);
    if (!target) {
        // Only USB has no fixed device: the others name theirs, and their open says why.
        pelcom::reportOpenFailure(pelcom::portFailureLine(
            *portKey, pelcom::portOverride(*portKey)
                          ? "PELCOM32_" + *portKey + " is neither a device path nor tcp://HOST:PORT"
                          : pelcom::kNoUsbDeviceReason));
        return 0;
    }
    return pelcom::adoptConnection(pelcom::openTarget(*target, lineSetup)) ? 1 : 0;
}

} // namespace

extern "C" {

int32_t PELCOM_CALL openport(const char *number) {
    return pelcom::guardedCall(0, [&] {
        pelcom::closeConnection();
        if (number == nullptr)
            return 0;
        return openPort(pelcom::portKeyForNumber(number), number, pelcom::LineSetup::None);
    });
}

int32_t PELCOM_CALL OpenUSB(const char *name) {
    return pelcom::guardedCall(0, [&] {
        pelcom::closeConnection();
        if (name == nullptr)
            return 0;
        return openPort(pelcom::portKeyForName(name), name, pelcom::LineSetup::Serial);
    });
}

int32_t PELCOM_CALL OpenNet(const char *address, const char *port) {
    return pelcom::guardedCall(0, [&] {
        pelcom::closeConnection();
        if (address == nullptr || port == nullptr)
            return 0;
        pelcom::Target target;
        target.kind = pelcom::Target::Kind::Tcp;
        target.host = address;
        target.port = port;
        return pelcom::adoptConnection(pelcom::openTarget(target, pelcom::LineSetup::None)) ? 1 : 0;
    });
}

int32_t PELCOM_CALL setbaudrate(int32_t rate) {
    return pelcom::guardedCall(0, [&] {
        pelcom::Connection *connection = pelcom::currentConnection();
        return connection != nullptr && connection->setBaudRate(rate) ? 1 : 0;
    });
}

int32_t PELCOM_CALL closeport(void) {
    return pelcom::guardedCall(0, [] { return pelcom::closeConnection() ? 1 : 0; });
}

} // extern "C"
