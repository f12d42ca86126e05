// Text in a printer font goes out as a command; text in a computer font is drawn here and goes
// out as a graphic.
#include "Pelcom32.h"

#include "commands/ElementCommands.h"
#include "entry/ElementSend.h"
#include "entry/GuardedCall.h"
#include "imaging/ComputerFontText.h"

using namespace pelcom;

namespace {

int32_t printFontText(int32_t x, int32_t y, const char *fontName, const char *text,
                      FontText request) {
    if (fontName == nullptr || text == nullptr)
        return 0;
    request.fontName = fontName;
    request.ansiText = text;
    return sendDrawnText(request, [&](const PlacedBitmap &placed) {
        return commands::graphicWrite(int64_t{x} + placed.offsetX, int64_t{y} + placed.offsetY,
                                      placed.bitmap);
    });
}

} // namespace

extern "C" {

int32_t PELCOM_CALL ecTextOut(int32_t x, int32_t y, int32_t height, const char *fontName,
                              const char *text) {
    return guardedCall(0, [&] {
        FontText request;
        request.height = height;
        return printFontText(x, y, fontName, text, request);
    });
}

int32_t PELCOM_CALL ecTextOutR(int32_t x, int32_t y, int32_t height, const char *fontName,
                               const char *text, int32_t width, int32_t weight, int32_t angle) {
    return guardedCall(0, [&] {
        FontText request;
        request.height = height;
        request.width = width;
        request.weight = weight;
        request.angle = angle;
        return printFontText(x, y, fontName, text, request);
    });
}

int32_t PELCOM_CALL ecTextOutFine(int32_t x, int32_t y, int32_t height, const char *fontName,
                                  const char *text, int32_t width, int32_t weight, int32_t italic,
                                  int32_t underline, int32_t strikeout, int32_t angle,
                                  int32_t smooth) {
    return guardedCall(0, [&] {
        FontText request;
        request.height = height;
        request.width = width;
        request.weight = weight;
        request.italic = italic != 0;
        request.underline = underline != 0;
        request.strikeout = strikeout != 0;
        request.angle = angle;
        request.smooth = smooth != 0;
        return printFontText(x, y, fontName, text, request);
    });
}

int32_t PELCOM_CALL InternalFont_TextOut(const char *font, int32_t x, int32_t y,
                                         int32_t magnificationX, int32_t magnificationY,
                                         int32_t reserved, const char *direction,
                                         const char *text) {
    return guardedCall(0, [&] {
        return sendElement(commands::internalFontText(font, x, y, magnificationX, magnificationY,
                                                      reserved, direction, text));
    });
}

int32_t PELCOM_CALL InternalFont_TextOut_S(const char *font, int32_t x, int32_t y,
                                           const char *text) {
    return guardedCall(
        0, [&] { return sendElement(commands::internalFontText(font, x, y, 1, 1, 0, "0", text)); });
}

int32_t PELCOM_CALL DownloadFont_TextOut_S(const char *font, int32_t x, int32_t y,
                                           const char *text) {
    return guardedCall(0,
                       [&] { return sendElement(commands::downloadFontText(font, x, y, text)); });
}

int32_t PELCOM_CALL TrueTypeFont_TextOut_S(const char *font, int32_t x, int32_t y,
                                           const char *text) {
    return guardedCall(0,
                       [&] { return sendElement(commands::trueTypeFontText(font, x, y, text)); });
}

} // extern "C"
