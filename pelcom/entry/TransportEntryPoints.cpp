// Moving bytes over the current connection, and the version text.
#include "Pelcom32.h"

#include "connection/CurrentConnection.h"
#include "connection/PrinterResolution.h"
#include "entry/GuardedCall.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Every command goes out as one line; the printer language ends commands with CR LF.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kVersion = "Pelcom32 substitute 1.0 (" PELCOM32_SYSTEM ")";

} // namespace

extern "C" {

int32_t PELCOM_CALL sendcommand(const char *command) {
    return pelcom::guardedCall(0, [&] {
        if (command == nullptr)
            return 0;
        std::string line(command);
        line += kLineEnd;
        return pelcom::writeToPrinter(line) ? 1 : 0;
    });
}

// The byte count alone says what to send; the count less one is not needed.
int32_t PELCOM_CALL sendbuf(const char *bytes, int32_t, int32_t count) {
    return pelcom::guardedCall(0, [&] {
        if (count < 0 || (bytes == nullptr && count > 0))
            return 0;
        return pelcom::writeToPrinter(std::string_view(bytes, static_cast<std::size_t>(count))) ? 1
                                                                                                : 0;
    });
}

int32_t PELCOM_CALL RcvBuf(char *buffer, int32_t size) {
    return pelcom::guardedCall(0, [&] {
        pelcom::Connection *connection = pelcom::currentConnection();
        if (connection == nullptr || buffer == nullptr || size <= 0)
            return 0;
        std::size_t count = connection->read(buffer, static_cast<std::size_t>(size));
        pelcom::noteReplyBytes(std::string_view(buffer, count));
        return static_cast<int32_t>(count);
    });
}

int32_t PELCOM_CALL GetDllVersion(char *buffer, int32_t size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    int32_t result = pelcom::guardedCall(0, [&] {
        std::size_t length = std::min(kVersion.size(), static_cast<std::size_t>(size) - 1);
        std::memcpy(buffer, kVersion.data(), length);
        buffer[length] = '\0';
        return 1;
    });
    if (result == 0)
        buffer[0] = '\0';
    return result;
}

} // extern "C"
