#include "imaging/ComputerFontText.h"
#include "imaging/FontTextRenderer.h"

#include <algorithm>
#include <cmath>

namespace pelcom {
namespace {

constexpr int kLargestCanvas = 16384;
constexpr int kHalfInk = 128;

} // namespace

FontTextOutcome drawFontText(const FontText &request, PlacedBitmap &out) {
    if (request.height < 1 || request.height > kLargestTextHeight)
        return FontTextOutcome::Refused;
    std::unique_ptr<FontTextRenderer> renderer = FontTextRenderer::create(request);
    if (!renderer)
        return FontTextOutcome::Refused;
    if (renderer->empty())
        return FontTextOutcome::NoInk;

    LineMetrics metrics = renderer->metrics();
    QRectF line(0, 0, metrics.advance, metrics.height);
    // Room for italic overhang and glyphs that reach past their advance.
    QRectF drawn = metrics.ink.united(line);
    drawn.adjust(-request.height, -request.height, request.height, request.height);

    QTransform rotation;
    rotation.translate(line.center().x(), line.center().y());
    rotation.rotate(request.angle % 360);
    rotation.translate(-line.center().x(), -line.center().y());
    QRect canvasRect = rotation.mapRect(drawn).toAlignedRect();
    if (canvasRect.width() > kLargestCanvas || canvasRect.height() > kLargestCanvas)
        return FontTextOutcome::Refused;

    QImage canvas(canvasRect.size(), QImage::Format_RGB32);
    if (canvas.isNull())
        return FontTextOutcome::Refused;
    canvas.fill(Qt::white);
    renderer->draw(canvas,
                   rotation * QTransform::fromTranslate(-canvasRect.left(), -canvasRect.top()));

    // The ink's extent in the text line's coordinates.
    int left = canvasRect.width(), top = canvasRect.height(), right = -1, bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (qGray(row[x]) < kHalfInk) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0)
        return FontTextOutcome::NoInk;

    // Upright, the picture keeps the line's top left at the given point and ends where the ink
    // ends, reaching further up or left only where the ink does. Turned, it is the ink's box.
    int originX = left;
    int originY = top;
    if (request.angle % 360 == 0) {
        originX = std::clamp(-canvasRect.left(), 0, left);
        originY = std::clamp(-canvasRect.top(), 0, top);
    }
    out.offsetX = originX + canvasRect.left();
    out.offsetY = originY + canvasRect.top();
    out.bitmap = MonoBitmap(right - originX + 1, bottom - originY + 1);
    for (int y = originY; y <= bottom; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int x = originX; x <= right; ++x)
            if (qGray(row[x]) < kHalfInk)
                out.bitmap.setDot(x - originX, y - originY);
    }
    return FontTextOutcome::Drawn;
}

} // namespace pelcom
