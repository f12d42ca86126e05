/*
 * Draws a label in two passes. The first turns each element into a Piece, its bounds plus a
 * function that paints it, and grows the picture from those bounds. The second paints the pieces,
 * in element order, on a Canvas. Measuring must finish first, because the canvas gets its size
 * when it is constructed.
 */
#include "drawing/LabelRenderer.h"

#include "drawing/Canvas.h"
#include "drawing/ShapeDrawing.h"
#include "drawing/SymbolDrawing.h"
#include "drawing/TextDrawing.h"

#include <QRect>

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

namespace vprinter {
namespace {

std::optional<Piece> prepare(const Element &element, int dotsPerMm, const QRect &setUp,
                             const Warn &warn) {
    if (const auto *text = std::get_if<TextElement>(&element))
        return textPiece(*text, warn);
    if (const auto *bar = std::get_if<BarcodeElement>(&element))
        return barcodePiece(*bar, warn);
    if (const auto *symbol = std::get_if<SymbolElement>(&element))
        return symbolPiece(*symbol, dotsPerMm, warn);
    if (const auto *graphic = std::get_if<GraphicElement>(&element)) {
        auto bitmap = graphic->bitmap;
        int x = graphic->x, y = graphic->y;
        // The lambda holds its own shared_ptr, so the bitmap stays alive with the piece. Width
        // counts whole bytes: 5 bytes a row are 40 dots.
        return Piece{QRect(x, y, bitmap->bytesPerRow * 8, bitmap->rows),
                     [=](Canvas &canvas) { canvas.blit(*bitmap, x, y); }};
    }
    return shapePiece(std::get<ShapeElement>(element), setUp);
}

} // namespace

QImage renderLabel(const Label &label, const Warn &warn) {
    std::vector<Piece> pieces;
    pieces.reserve(label.elements.size());
    const int limit = kMaxSideMm * label.dotsPerMm;
    int width = label.widthDots, height = label.heightDots;
    const QRect setUp(0, 0, label.widthDots, label.heightDots);
    for (const Element &element : label.elements) {
        auto piece = prepare(element, label.dotsPerMm, setUp, warn);
        if (!piece)
            continue;
        // Empty bounds, as a label fill returns, leave the size alone, yet the piece is still
        // drawn.
        if (!piece->bounds.isEmpty()) {
            // QRect::right() is the last column inside: x 90 with width 20 gives 109, which needs
            // 110 columns.
            width = std::max(width, piece->bounds.right() + 1);
            height = std::max(height, piece->bounds.bottom() + 1);
        }
        pieces.push_back(std::move(*piece));
    }
    Canvas canvas(std::clamp(width, 1, limit), std::clamp(height, 1, limit));
    for (const Piece &piece : pieces)
        piece.draw(canvas);
    // Stated in the PNG, so a viewer shows the label at its printed size.
    QImage picture = canvas.toMono();
    picture.setDotsPerMeterX(label.dotsPerMm * 1000);
    picture.setDotsPerMeterY(label.dotsPerMm * 1000);
    return picture;
}

} // namespace vprinter
