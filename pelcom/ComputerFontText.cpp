/*
 * Draws one line of text in a computer font and turns it into a one-bit picture with its offset
 * from the requested point. drawFontText decodes the bytes, measures the line, paints it black on
 * white on a canvas that has room for the turned text, and scans that canvas twice: once for the
 * extent of the ink, once to copy the dots. The caller's out is written only when the result is
 * Drawn.
 */
#include "ComputerFontText.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringDecoder>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace pelcom {
namespace {

constexpr const char *kAnsiCodePage = "GBK";
// Limit for each side in pixels; at four bytes a pixel, a canvas of this size both ways already
// takes 1 GiB.
constexpr int kLargestCanvas = 16384;
// Greys below this become dots. Both scans must use the same limit, or the copied dots would not
// fit the measured extent.
constexpr int kHalfInk = 128;

QString fromAnsi(std::string_view bytes) {
    QStringDecoder decoder(kAnsiCodePage);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QFont fontFor(const FontText &request) {
    QFont font(QString::fromLocal8Bit(request.fontName.c_str()));
    font.setPixelSize(request.height);
    // Zero or less means normal weight; other values are held to the range Qt accepts, so 1200
    // becomes 1000.
    int weight = request.weight <= 0 ? QFont::Normal : std::clamp(request.weight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(request.italic);
    font.setUnderline(request.underline);
    font.setStrikeOut(request.strikeout);
    font.setStyleStrategy(request.smooth ? QFont::PreferAntialias : QFont::NoAntialias);
    // The stretch is a percentage of the font's own average width: 12 wanted with 8 natural gives
    // 150. It is measured last because weight and italics can change that width.
    if (request.width > 0) {
        int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(request.width * 100 / natural, 1, 4000));
    }
    return font;
}

} // namespace

FontTextOutcome drawFontText(const FontText &request, PlacedBitmap &out) {
    // Qt's fonts need a running GUI application, so this test comes before any font is made.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return FontTextOutcome::Refused;
    if (request.height < 1 || request.height > kLargestTextHeight)
        return FontTextOutcome::Refused;
    QString text = fromAnsi(request.ansiText);
    if (text.isEmpty())
        return FontTextOutcome::NoInk;

    QFont font = fontFor(request);
    QFontMetrics metrics(font);
    QRectF line(0, 0, metrics.horizontalAdvance(text), metrics.height());
    // Room for italic overhang and glyphs that reach past their advance.
    QRectF drawn = QRectF(metrics.boundingRect(text)).translated(0, metrics.ascent()).united(line);
    drawn.adjust(-request.height, -request.height, request.height, request.height);

    QTransform rotation;
    // Turns about the line's centre. A line of 100 by 20 at 90 degrees then covers x 40 to 60 and
    // y -40 to 60, so canvasRect can start at negative coordinates.
    rotation.translate(line.center().x(), line.center().y());
    rotation.rotate(request.angle % 360);
    rotation.translate(-line.center().x(), -line.center().y());
    QRect canvasRect = rotation.mapRect(drawn).toAlignedRect();
    if (canvasRect.width() > kLargestCanvas || canvasRect.height() > kLargestCanvas)
        return FontTextOutcome::Refused;

    QImage canvas(canvasRect.size(), QImage::Format_RGB32);
    if (canvas.isNull())
        return FontTextOutcome::Refused;
    // A new QImage holds undefined pixels, which would be counted as ink.
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, request.smooth);
        painter.setRenderHint(QPainter::TextAntialiasing, request.smooth);
        // Points pass through the rotation first and this shift second, which brings the canvas
        // corner to 0,0.
        painter.translate(-canvasRect.topLeft());
        painter.setTransform(rotation, true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0, metrics.ascent()), text);
    }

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
    // Text of blanks alone ends here, with right still at -1.
    if (right < 0)
        return FontTextOutcome::NoInk;

    // Upright, the picture keeps the line's top left at the given point and ends where the ink
    // ends, reaching further up or left only where the ink does. Turned, it is the ink's box.
    int originX = left;
    int originY = top;
    if (request.angle % 360 == 0) {
        // If the line starts at column 20, ink from column 22 keeps origin 20 and offset 0, while
        // ink from column 17 gives origin 17 and offset -3.
        originX = std::clamp(-canvasRect.left(), 0, left);
        originY = std::clamp(-canvasRect.top(), 0, top);
    }
    out.offsetX = originX + canvasRect.left();
    out.offsetY = originY + canvasRect.top();
    // Right and bottom are the last inked column and row, hence the added 1.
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
