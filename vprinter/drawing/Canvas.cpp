#include "drawing/Canvas.h"

namespace vprinter {

Canvas::Canvas(int width, int height) : m_image(width, height, QImage::Format_Grayscale8) {
    m_image.fill(255);
    m_bits = m_image.bits();
    m_stride = m_image.bytesPerLine();
}

void Canvas::blit(const Bitmap &bitmap, int x, int y) {
    for (int row = 0; row < bitmap.rows; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= m_image.height())
            continue;
        const auto *source = reinterpret_cast<const unsigned char *>(bitmap.bits.data()) +
                             std::size_t(row) * std::size_t(bitmap.bytesPerRow);
        uchar *target = m_bits + std::ptrdiff_t(ty) * m_stride;
        for (int column = 0; column < bitmap.bytesPerRow * 8; ++column) {
            int tx = x + column;
            if (tx >= 0 && tx < m_image.width() && (source[column >> 3] & (0x80 >> (column & 7))))
                target[tx] = 0;
        }
    }
}

QPainter &Canvas::painter() {
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setRenderHint(QPainter::TextAntialiasing, false);
        m_painter->setPen(Qt::NoPen);
        m_painter->setBrush(Qt::black);
    }
    return *m_painter;
}

QImage Canvas::toMono() {
    m_painter.reset();
    QImage mono(m_image.width(), m_image.height(), QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const int width = m_image.width();
    for (int row = 0; row < m_image.height(); ++row) {
        const uchar *source = m_image.constScanLine(row);
        uchar *target = mono.scanLine(row);
        for (int byte = 0; byte * 8 < width; ++byte) {
            uchar packed = 0;
            int end = std::min(8, width - byte * 8);
            for (int bit = 0; bit < end; ++bit)
                packed |= uchar((source[byte * 8 + bit] < 128) << (7 - bit));
            target[byte] = packed;
        }
    }
    return mono;
}

} // namespace vprinter
