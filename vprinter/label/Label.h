// A label as the printer received it: its size and its elements, ready to be drawn.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace vprinter {

// The longest a label or graphic may be on any side.
constexpr int kMaxSideMm = 300;

// 1-bit picture rows, leftmost dot in the highest bit, a set bit black.
struct Bitmap {
    int bytesPerRow = 0;
    int rows = 0;
    std::string bits;
};

enum class TextFont { Internal, Download, TrueType };

struct TextElement {
    int x = 0, y = 0;
    TextFont kind = TextFont::Internal;
    std::string font;
    int magnifyX = 1, magnifyY = 1;
    int quarterTurns = 0;
    std::string bytes;
};

struct BarcodeElement {
    int x = 0, y = 0;
    std::string symbology;
    int narrow = 2, wide = 6, height = 80;
    int quarterTurns = 0;
    bool humanReadable = true;
    std::string data;
};

enum class SymbolKind { QrCode, Pdf417, Aztec, DataMatrix, MaxiCode };

struct SymbolElement {
    int x = 0, y = 0;
    SymbolKind kind = SymbolKind::QrCode;
    int module = 0; // dots; 0: the printer's choice
    char level = 'M';
    int maxiMode = 0;
    std::string country, postal, service;
    std::string data;
};

struct GraphicElement {
    int x = 0, y = 0;
    std::shared_ptr<const Bitmap> bitmap;
};

enum class ShapeKind {
    HorizontalLine, // x, y, length, thickness
    VerticalLine,   // x, y, length, thickness
    Oblique,        // x1, y1, thickness, x2, y2
    Fill,           // x, y, width, height
    Rectangle,      // x, y, width, height, side, topBottom
    Ellipse,        // x, y, width, height, thickness
    RoundRectangle, // x, y, width, height, rx, ry, thickness
    Triangle,       // x1, y1, x2, y2, x3, y3, thickness
    Diamond,        // x, y, width, height, thickness
    LabelFill,      // x1, y1, x2, y2: clipped to the label as set up
};

struct ShapeElement {
    ShapeKind kind = ShapeKind::Fill;
    std::array<int, 7> v{};
};

using Element =
    std::variant<TextElement, BarcodeElement, SymbolElement, GraphicElement, ShapeElement>;

struct Label {
    int dotsPerMm = 12;
    int widthDots = 0; // as set up
    int heightDots = 0;
    std::vector<Element> elements;
};

} // namespace vprinter
