// The picture a label is drawn on, in grey while elements are drawn and handed out at 1 bit a
// dot; the quarter turns an element is drawn in; and an element made ready to draw.
#pragma once

#include "label/Label.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace vprinter {

struct Turn {
    int x, y, turns;
    // A rectangle given relative to (x, y) before the turn, as the label sees it after.
    QRect map(int lx, int ly, int w, int h) const {
        switch (turns) {
        case 1:
            return {x - ly - h, y + lx, h, w};
        case 2:
            return {x - lx - w, y - ly - h, w, h};
        case 3:
            return {x + ly, y - lx - w, h, w};
        default:
            return {x + lx, y + ly, w, h};
        }
    }
};

class Canvas {
  public:
    Canvas(int width, int height);

    // Blackens what of the rectangle lies on the picture.
    void fill(long long x, long long y, long long w, long long h) {
        long long left = std::max(0LL, x), top = std::max(0LL, y);
        long long right = std::min<long long>(m_image.width(), x + w);
        long long bottom = std::min<long long>(m_image.height(), y + h);
        if (left >= right || top >= bottom)
            return;
        for (long long row = top; row < bottom; ++row)
            std::memset(m_bits + row * m_stride + left, 0, static_cast<std::size_t>(right - left));
    }
    void fill(const QRect &r) { fill(r.x(), r.y(), r.width(), r.height()); }

    void blit(const Bitmap &bitmap, int x, int y);

    // Black brush, no pen, no antialiasing.
    QPainter &painter();

    // Format_Mono, colour index 1 black; ends the painting.
    QImage toMono();

  private:
    QImage m_image;
    uchar *m_bits = nullptr;
    qsizetype m_stride = 0;
    std::unique_ptr<QPainter> m_painter;
};

// An element made ready to draw: where it reaches, and how it is drawn.
struct Piece {
    QRect bounds; // empty: grows nothing
    std::function<void(Canvas &)> draw;
};

} // namespace vprinter
