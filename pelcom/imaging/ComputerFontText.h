// Text drawn with a font installed on the computer, as a 1-bit picture for the printer.
#pragma once

#include "commands/MonoBitmap.h"

#include <optional>
#include <string>
#include <string_view>

namespace pelcom {

struct FontText {
    std::string_view ansiText; // in the ANSI code page
    std::string fontName;
    int height = 0; // pixel size of the font, dots
    int width = 0;  // average character width in dots, 0 for the font's own
    int weight = 0; // 100..900, 0 for normal
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int angle = 0;       // degrees clockwise about the centre of the text
    bool smooth = false; // anti-aliased, then dots where a pixel is at least half ink
};

struct PlacedBitmap {
    // Where the picture's top left lies from the top left of the unrotated text line.
    int offsetX = 0;
    int offsetY = 0;
    MonoBitmap bitmap;
};

enum class FontTextOutcome { Drawn, NoInk, Refused };

// Refused where fonts cannot be used (on Linux without a QGuiApplication), for a height outside
// 1..kLargestTextHeight or for a picture too large; NoInk for text that draws nothing (empty or
// blanks).
FontTextOutcome drawFontText(const FontText &request, PlacedBitmap &out);

constexpr int kLargestTextHeight = 2000;

} // namespace pelcom
