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
                               const char *text, int32_t r1, int32_t weight, int32_t r3) {
    return guardedCall(0, [&] {
        FontText request;
        request.height = height;
        request.width = r1;
        request.weight = weight;
        request.angle = r3;
        return printFontText(x, y, fontName, text, request);
    });
}

int32_t PELCOM_CALL ecTextOutFine(int32_t x, int32_t y, int32_t height, const char *fontName,
                                  const char *text, int32_t f1, int32_t weight, int32_t f3,
                                  int32_t f4, int32_t f5, int32_t f6, int32_t f7) {
    return guardedCall(0, [&] {
        FontText request;
        request.height = height;
        request.width = f1;
        request.weight = weight;
        request.italic = f3 != 0;
        request.underline = f4 != 0;
        request.strikeout = f5 != 0;
        request.angle = f6;
        request.smooth = f7 != 0;
        return printFontText(x, y, fontName, text, request);
    });
}

int32_t PELCOM_CALL InternalFont_TextOut(const char *font, int32_t x, int32_t y,
                                         int32_t magnification1, int32_t magnification2, int32_t i6,
                                         const char *direction, const char *text) {
    return guardedCall(0, [&] {
        return sendElement(commands::internalFontText(font, x, y, magnification1, magnification2,
                                                      i6, direction, text));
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
