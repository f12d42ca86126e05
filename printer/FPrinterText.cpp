// Text on the label, in a font of the computer or one held by the printer.
#include "FPrinter.h"
#include "Pelcom32.h"

int32_t PrnTextOut(int32_t x, int32_t y, int32_t height, const std::string &fontName,
                   const std::string &text) {
    // c_str() hands over a zero-terminated text, so a zero byte inside text or fontName ends it
    // there. The pointers are good for this call, as the caller's strings outlive it.
    return ecTextOut(x, y, height, fontName.c_str(), text.c_str());
}

int32_t PrnTextOutR(int32_t x, int32_t y, int32_t height, const std::string &fontName,
                    const std::string &text, int32_t width, int32_t weight, int32_t angle) {
    return ecTextOutR(x, y, height, fontName.c_str(), text.c_str(), width, weight, angle);
}

int32_t PrnTextOutFine(int32_t x, int32_t y, int32_t height, const std::string &fontName,
                       const std::string &text, int32_t width, int32_t weight, int32_t italic,
                       int32_t underline, int32_t strikeout, int32_t angle, int32_t smooth) {
    // The seven integers after the text share one type, so two of them swapped would still
    // compile; their order must stay that of the declaration in Pelcom32.h.
    return ecTextOutFine(x, y, height, fontName.c_str(), text.c_str(), width, weight, italic,
                         underline, strikeout, angle, smooth);
}

int32_t PrnInternalFontTextOut(const std::string &font, int32_t x, int32_t y,
                               int32_t magnificationX, int32_t magnificationY, int32_t reserved,
                               const std::string &direction, const std::string &text) {
    return InternalFont_TextOut(font.c_str(), x, y, magnificationX, magnificationY, reserved,
                                direction.c_str(), text.c_str());
}

int32_t PrnInternalFontTextOutS(const std::string &font, int32_t x, int32_t y,
                                const std::string &text) {
    // This form passes no magnification, reserved value or direction; a caller who needs to choose
    // them uses PrnInternalFontTextOut.
    return InternalFont_TextOut_S(font.c_str(), x, y, text.c_str());
}

int32_t PrnDownloadFontTextOutS(const std::string &font, int32_t x, int32_t y,
                                const std::string &text) {
    return DownloadFont_TextOut_S(font.c_str(), x, y, text.c_str());
}

int32_t PrnTrueTypeFontTextOutS(const std::string &font, int32_t x, int32_t y,
                                const std::string &text) {
    // The three short forms have the same signature, so only the name of the library function
    // keeps the kinds of font apart.
    return TrueTypeFont_TextOut_S(font.c_str(), x, y, text.c_str());
}
