/*
 * The connection to the printer is opened, used and closed through the library, which holds it: no
 * handle is passed around, so an open must come before the sends and PrnReceive. Results are
 * handed back as the library gave them.
 */
#include "FPrinter.h"
#include "Pelcom32.h"
#include "ReplyChunks.h"

#include <array>

namespace {
constexpr int32_t kVersionSize = 256;
} // namespace

int32_t PrnOpenPort(int32_t number) {
    return openport(std::to_string(number).c_str());
}

int32_t PrnOpenUSB(const std::string &name) {
    return OpenUSB(name.c_str());
}

int32_t PrnOpenNet(const std::string &address, const std::string &port) {
    return OpenNet(address.c_str(), port.c_str());
}

int32_t PrnOpenDriver(const std::string &printerName) {
    return OpenDriver(printerName.c_str());
}

void PrnSetBaudRate(int32_t rate) {
    setbaudrate(rate);
}

int32_t PrnClosePort() {
    return closeport();
}

int32_t PrnSendCommand(const std::string &command) {
    return sendcommand(command.c_str());
}

int32_t PrnSendBuffer(std::string_view bytes) {
    // The size is checked before it is narrowed to int32_t; a refused buffer returns 0 without
    // reaching the library.
    if (bytes.size() > kMaxBufferSize)
        return 0;
    auto count = static_cast<int32_t>(bytes.size());
    return sendbuf(bytes.data(), count - 1, count);
}

std::string PrnReceive() {
    std::string reply;
    std::array<char, kReplyChunkBytes> buffer{};
    // The bound ends the loop even if the printer keeps sending. A failed read keeps what came
    // before it.
    for (int read = 0; read < kMostReplyChunks; ++read) {
        int32_t received = RcvBuf(buffer.data(), kReplyChunkBytes);
        if (received <= 0)
            break;
        // The library promises at most the size; never trust a count beyond the buffer.
        reply.append(buffer.data(), std::min(received, int32_t{kReplyChunkBytes}));
    }
    return reply;
}

int32_t PrnLabelStart() {
    return sendcommand("%L");
}

int32_t PrnLabelEnd() {
    return sendcommand("%E");
}

int32_t PrnAutoSense() {
    return sendcommand("~S,SENSOR,0");
}

std::string PrnGetDllVersion() {
    std::array<char, kVersionSize> buffer{};
    GetDllVersion(buffer.data(), kVersionSize);
    std::string_view text(buffer.data(), buffer.size());
    // Without a zero byte find gives npos, and substr then keeps all 256 bytes.
    return std::string(text.substr(0, text.find('\0')));
}
