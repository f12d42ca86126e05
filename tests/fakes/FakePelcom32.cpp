#include "FakePelcom32.h"

#include "Pelcom32.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fake_pelcom {
namespace {

struct State {
    std::vector<Call> calls;
    int32_t openResult = 1;
    int32_t sendResult = 1;
    std::function<void()> onSend;
    std::function<void(const Call &)> onCall;
    int sendError = 0;
    int32_t closeResult = 1;
    int closeError = 0;
    std::deque<std::string> replyChunks;
    std::string version = "Fake Pelcom32 1.0";
};

State &state() {
    static State instance;
    return instance;
}

std::string arg(const char *text) {
    return text ? std::string(text) : std::string();
}
std::string arg(int32_t number) {
    return std::to_string(number);
}

template <typename... Args> int32_t record(const char *name, Args... args) {
    state().calls.push_back(Call{name, {arg(args)...}, {}});
    if (state().onCall)
        state().onCall(state().calls.back());
    return 1;
}

// Everything that puts bytes on the wire fails alike when told to, leaving errno as the
// library does.
template <typename... Args> int32_t recordSend(const char *name, Args... args) {
    record(name, args...);
    if (state().sendResult <= 0)
        errno = state().sendError;
    return state().sendResult;
}

template <typename... Args> int32_t recordOpen(const char *name, Args... args) {
    record(name, args...);
    return state().openResult;
}

} // namespace

std::string Call::str() const {
    std::string out = name + "(";
    for (size_t i = 0; i < args.size(); ++i)
        out += (i ? ", " : "") + args[i];
    return out + ")";
}

void reset() {
    state() = State{};
}
void clearCalls() {
    state().calls.clear();
}
const std::vector<Call> &calls() {
    return state().calls;
}

std::vector<std::string> log() {
    std::vector<std::string> lines;
    for (const Call &call : state().calls)
        lines.push_back(call.str());
    return lines;
}

std::vector<std::string> namesOf(const std::string &name) {
    std::vector<std::string> lines;
    for (const Call &call : state().calls)
        if (call.name == name)
            lines.push_back(call.str());
    return lines;
}

std::vector<std::string> sentCommands() {
    std::vector<std::string> texts;
    for (const Call &call : state().calls)
        if (call.name == "sendcommand")
            texts.push_back(call.args.at(0));
    return texts;
}

void setOpenResult(int32_t result) {
    state().openResult = result;
}
void onCall(std::function<void(const Call &)> action) {
    state().onCall = std::move(action);
}
void onSend(std::function<void()> action) {
    state().onSend = std::move(action);
}
std::string sentBytes() {
    std::string bytes;
    for (const Call &call : state().calls)
        if (call.name == "sendbuf")
            bytes += call.bytes;
    return bytes;
}
void queueReply(const std::string &chunk) {
    state().replyChunks.push_back(chunk);
}
void queueReplyChunks(const std::vector<std::string> &chunks) {
    for (const auto &chunk : chunks)
        queueReply(chunk);
}
void setSendResult(int32_t result, int error) {
    state().sendResult = result;
    state().sendError = error;
}
void setCloseResult(int32_t result, int error) {
    state().closeResult = result;
    state().closeError = error;
}
void setVersion(const std::string &bytes) {
    state().version = bytes;
}

} // namespace fake_pelcom

using fake_pelcom::record;
using fake_pelcom::recordOpen;
using fake_pelcom::recordSend;
using fake_pelcom::state;

extern "C" {

int32_t PELCOM_CALL openport(const char *number) {
    return recordOpen("openport", number);
}
int32_t PELCOM_CALL OpenUSB(const char *name) {
    return recordOpen("OpenUSB", name);
}
int32_t PELCOM_CALL OpenNet(const char *address, const char *port) {
    return recordOpen("OpenNet", address, port);
}
int32_t PELCOM_CALL OpenDriver(const char *printerName) {
    return recordOpen("OpenDriver", printerName);
}
int32_t PELCOM_CALL setbaudrate(int32_t rate) {
    return record("setbaudrate", rate);
}
int32_t PELCOM_CALL closeport(void) {
    record("closeport");
    if (state().closeResult <= 0)
        errno = state().closeError;
    return state().closeResult;
}
int32_t PELCOM_CALL sendcommand(const char *command) {
    return recordSend("sendcommand", command);
}

int32_t PELCOM_CALL sendbuf(const char *bytes, int32_t countLessOne, int32_t count) {
    int32_t result = recordSend("sendbuf", countLessOne, count);
    state().calls.back().bytes.assign(bytes, bytes + std::max(count, 0));
    if (state().onSend)
        state().onSend();
    return result;
}

int32_t PELCOM_CALL RcvBuf(char *buffer, int32_t size) {
    record("RcvBuf", size);
    auto &chunks = state().replyChunks;
    if (chunks.empty())
        return 0;
    std::string chunk = std::move(chunks.front());
    chunks.pop_front();
    auto count = static_cast<int32_t>(std::min<size_t>(chunk.size(), size));
    std::memcpy(buffer, chunk.data(), count);
    if (static_cast<size_t>(count) < chunk.size())
        chunks.push_front(chunk.substr(count));
    return count;
}

int32_t PELCOM_CALL GetDllVersion(char *buffer, int32_t size) {
    record("GetDllVersion", size);
    const std::string &version = state().version;
    auto count = std::min<size_t>(version.size(), size);
    std::memcpy(buffer, version.data(), count);
    if (count < static_cast<size_t>(size))
        buffer[count] = '\0';
    return 1;
}

int32_t PELCOM_CALL ecTextOut(int32_t x, int32_t y, int32_t height, const char *fontName,
                              const char *text) {
    return recordSend("ecTextOut", x, y, height, fontName, text);
}
int32_t PELCOM_CALL ecTextOutR(int32_t x, int32_t y, int32_t height, const char *fontName,
                               const char *text, int32_t width, int32_t weight, int32_t angle) {
    return recordSend("ecTextOutR", x, y, height, fontName, text, width, weight, angle);
}
int32_t PELCOM_CALL ecTextOutFine(int32_t x, int32_t y, int32_t height, const char *fontName,
                                  const char *text, int32_t width, int32_t weight, int32_t italic,
                                  int32_t underline, int32_t strikeout, int32_t angle,
                                  int32_t smooth) {
    return recordSend("ecTextOutFine", x, y, height, fontName, text, width, weight, italic,
                      underline, strikeout, angle, smooth);
}
int32_t PELCOM_CALL InternalFont_TextOut(const char *font, int32_t x, int32_t y,
                                         int32_t magnificationX, int32_t magnificationY,
                                         int32_t reserved, const char *direction,
                                         const char *text) {
    return recordSend("InternalFont_TextOut", font, x, y, magnificationX, magnificationY, reserved,
                      direction, text);
}
int32_t PELCOM_CALL InternalFont_TextOut_S(const char *font, int32_t x, int32_t y,
                                           const char *text) {
    return recordSend("InternalFont_TextOut_S", font, x, y, text);
}
int32_t PELCOM_CALL DownloadFont_TextOut_S(const char *font, int32_t x, int32_t y,
                                           const char *text) {
    return recordSend("DownloadFont_TextOut_S", font, x, y, text);
}
int32_t PELCOM_CALL TrueTypeFont_TextOut_S(const char *font, int32_t x, int32_t y,
                                           const char *text) {
    return recordSend("TrueTypeFont_TextOut_S", font, x, y, text);
}
int32_t PELCOM_CALL Bar_S(const char *symbology, int32_t x, int32_t y, const char *data) {
    return recordSend("Bar_S", symbology, x, y, data);
}
int32_t PELCOM_CALL Bar(const char *symbology, int32_t x, int32_t y, int32_t narrow, int32_t wide,
                        int32_t height, int32_t rotation, int32_t humanReadable, const char *data) {
    return recordSend("Bar", symbology, x, y, narrow, wide, height, rotation, humanReadable, data);
}
int32_t PELCOM_CALL Bar_QRcode_S(int32_t x, int32_t y, int32_t length, const char *data) {
    return recordSend("Bar_QRcode_S", x, y, length, data);
}
int32_t PELCOM_CALL Bar_PDF417_S(int32_t x, int32_t y, int32_t length, const char *data) {
    return recordSend("Bar_PDF417_S", x, y, length, data);
}
int32_t PELCOM_CALL Bar_Aztec_S(int32_t x, int32_t y, int32_t length, const char *data) {
    return recordSend("Bar_Aztec_S", x, y, length, data);
}
int32_t PELCOM_CALL Bar_DataMatrix_S(int32_t x, int32_t y, int32_t length, const char *data) {
    return recordSend("Bar_DataMatrix_S", x, y, length, data);
}
int32_t PELCOM_CALL Bar_QRcode(int32_t x, int32_t y, int32_t reserved1, int32_t model,
                               const char *level, int32_t reserved2, int32_t moduleSize,
                               int32_t length, int32_t mask, const char *data) {
    return recordSend("Bar_QRcode", x, y, reserved1, model, level, reserved2, moduleSize, length,
                      mask, data);
}
int32_t PELCOM_CALL Bar_Maxicode_S(int32_t x, int32_t y, const char *countryCode,
                                   const char *postalCode, const char *serviceClass, int32_t mode,
                                   const char *message) {
    return recordSend("Bar_Maxicode_S", x, y, countryCode, postalCode, serviceClass, mode, message);
}
int32_t PELCOM_CALL DrawHorLine(int32_t x, int32_t y, int32_t length, int32_t thickness) {
    return recordSend("DrawHorLine", x, y, length, thickness);
}
int32_t PELCOM_CALL DrawVerLine(int32_t x, int32_t y, int32_t length, int32_t thickness) {
    return recordSend("DrawVerLine", x, y, length, thickness);
}
int32_t PELCOM_CALL FillRec(int32_t x, int32_t y, int32_t width, int32_t height) {
    return recordSend("FillRec", x, y, width, height);
}
int32_t PELCOM_CALL DrawOblique(int32_t x1, int32_t y1, int32_t thickness, int32_t x2, int32_t y2) {
    return recordSend("DrawOblique", x1, y1, thickness, x2, y2);
}
int32_t PELCOM_CALL DrawEllipse(int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t thickness) {
    return recordSend("DrawEllipse", x, y, width, height, thickness);
}
int32_t PELCOM_CALL DrawDiamond(int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t thickness) {
    return recordSend("DrawDiamond", x, y, width, height, thickness);
}
int32_t PELCOM_CALL DrawRec(int32_t x, int32_t y, int32_t width, int32_t height, int32_t border1,
                            int32_t border2) {
    return recordSend("DrawRec", x, y, width, height, border1, border2);
}
int32_t PELCOM_CALL DrawRoundRec(int32_t x, int32_t y, int32_t width, int32_t height,
                                 int32_t rounding1, int32_t rounding2, int32_t thickness) {
    return recordSend("DrawRoundRec", x, y, width, height, rounding1, rounding2, thickness);
}
int32_t PELCOM_CALL DrawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                                 int32_t y3, int32_t thickness) {
    return recordSend("DrawTriangle", x1, y1, x2, y2, x3, y3, thickness);
}
int32_t PELCOM_CALL intloadimage(const char *fileName, const char *graphicName,
                                 const char *format) {
    return recordSend("intloadimage", fileName, graphicName, format);
}
int32_t PELCOM_CALL downloadimage(const char *fileName, int32_t option, const char *graphicName) {
    return recordSend("downloadimage", fileName, option, graphicName);
}
int32_t PELCOM_CALL ecTextDownLoad(int32_t height, const char *fontName, const char *text,
                                   int32_t width, int32_t weight, int32_t italic,
                                   const char *graphicName) {
    return recordSend("ecTextDownLoad", height, fontName, text, width, weight, italic, graphicName);
}
int32_t PELCOM_CALL putimage(int32_t x, int32_t y, const char *fileName, int32_t option) {
    return recordSend("putimage", x, y, fileName, option);
}
int32_t PELCOM_CALL putimage_Halftone(int32_t x, int32_t y, const char *fileName, int32_t option,
                                      int32_t variant) {
    return recordSend("putimage_Halftone", x, y, fileName, option, variant);
}
}
