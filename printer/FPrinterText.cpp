// Text on the label, in a font of the computer or one held by the printer.
#include "FPrinter.h"
#include "Pelcom32.h"

// The text wrappers in these functions hold no state: each turns its strings into zero-terminated
// pointers for one library call and hands the 32-bit result back unchanged. A zero byte inside a
// string therefore ends it early for the library.
int32_t PrnTextOut(int32_t x, int32_t y, int32_t height, const std::string &fontName,
                   const std::string &text) {
    return ecTextOut(x, y, height, fontName.c_str(), text.c_str());
}

// Only fontName and text are converted; r1, weight and r3 go on as given, with no range check
// here.
int32_t PrnTextOutR(int32_t x, int32_t y, int32_t height, const std::string &fontName,
                    const std::string &text, int32_t r1, int32_t weight, int32_t r3) {
    return ecTextOutR(x, y, height, fontName.c_str(), text.c_str(), r1, weight, r3);
}

int32_t PrnTextOutFine(int32_t x, int32_t y, int32_t height, const std::string &fontName,
                       const std::string &text, int32_t f1, int32_t weight, int32_t f3, int32_t f4,
                       int32_t f5, int32_t f6, int32_t f7) {
    return ecTextOutFine(x, y, height, fontName.c_str(), text.c_str(), f1, weight, f3, f4, f5, f6,
                         f7);
}

// Unlike the computer-font calls, the font comes before the position here, and the direction is a
// text, not a number.
int32_t PrnInternalFontTextOut(const std::string &font, int32_t x, int32_t y,
                               int32_t magnification1, int32_t magnification2, int32_t i6,
                               const std::string &direction, const std::string &text) {
    return InternalFont_TextOut(font.c_str(), x, y, magnification1, magnification2, i6,
                                direction.c_str(), text.c_str());
}

// Takes no magnification or direction, so a caller who needs either must use
// PrnInternalFontTextOut.
int32_t PrnInternalFontTextOutS(const std::string &font, int32_t x, int32_t y,
                                const std::string &text) {
    return InternalFont_TextOut_S(font.c_str(), x, y, text.c_str());
}

int32_t PrnDownloadFontTextOutS(const std::string &font, int32_t x, int32_t y,
                                const std::string &text) {
    return DownloadFont_TextOut_S(font.c_str(), x, y, text.c_str());
}

int32_t PrnTrueTypeFontTextOutS(const std::string &font, int32_t x, int32_t y,
                                const std::string &text) {
    return TrueTypeFont_TextOut_S(font.c_str(), x, y, text.c_str());
}
