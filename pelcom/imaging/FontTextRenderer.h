// The system's side of drawing text in a font of the computer: Qt's fonts on Linux, where the
// library shares the program's Qt; GDI on Windows, where the library carries a Qt of its own that
// has no application object and so no fonts.
#pragma once

#include "imaging/ComputerFontText.h"

#include <QImage>
#include <QRectF>
#include <QTransform>

#include <memory>

namespace pelcom {

struct LineMetrics {
    double advance = 0; // the text line's width, dots
    double height = 0;  // the line's height, dots
    QRectF ink;         // where glyphs may reach, from the line's top left
};

class FontTextRenderer {
  public:
    // Null when fonts cannot be used here (on Linux without a QGuiApplication).
    static std::unique_ptr<FontTextRenderer> create(const FontText &request);

    virtual ~FontTextRenderer() = default;

    // The text decoded from the ANSI code page is empty.
    virtual bool empty() const = 0;
    virtual LineMetrics metrics() const = 0;
    // Draws the line in black on the white canvas, through the transform from the line's
    // coordinates (top left at 0, 0) to the canvas's.
    virtual void draw(QImage &canvas, const QTransform &lineToCanvas) const = 0;
};

} // namespace pelcom
