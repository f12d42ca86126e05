#define ZX_USE_UTF8 1
#include "BarcodeReader.h"

#include <QPainter>
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vprinter_test {
namespace {

// The label lies on white stock: a white margin gives symbols at its edge their quiet zone.
constexpr int kMargin = 40;
// More than any label of ours carries.
constexpr int kMaxSymbols = 16;

QImage onWhite(const QImage &picture) {
    QImage grey(picture.width() + 2 * kMargin, picture.height() + 2 * kMargin,
                QImage::Format_Grayscale8);
    grey.fill(255);
    QPainter painter(&grey);
    painter.drawImage(QPoint(kMargin, kMargin), picture.convertToFormat(QImage::Format_Grayscale8));
    return grey;
}

bool dark(const QImage &grey, int x, int y) {
    return grey.constScanLine(y)[x] < 128;
}

// Measures the first six bars and spaces of an upright Code 128 from its left end along the
// middle of the read line, in modules of the eleven the start character spans.
char startSetOf(const QImage &grey, const ZXing::Position &where) {
    const int y = (where.topLeft().y + where.bottomLeft().y) / 2;
    int x = std::max(0, std::min(where.topLeft().x, where.bottomLeft().x) - 4);
    if (y < 0 || y >= grey.height())
        return '?';
    while (x < grey.width() && !dark(grey, x, y))
        ++x;
    std::array<int, 6> runs{};
    for (int &run : runs) {
        const bool ink = x < grey.width() && dark(grey, x, y);
        while (x < grey.width() && dark(grey, x, y) == ink) {
            ++run;
            ++x;
        }
    }
    int total = 0;
    for (int run : runs)
        total += run;
    std::string modules;
    for (int run : runs)
        modules += char('0' + int(std::lround(run * 11.0 / std::max(1, total))));
    if (modules == "211412")
        return 'A';
    if (modules == "211214")
        return 'B';
    if (modules == "211232")
        return 'C';
    return '?';
}

// The runs of inked lines in the area, along y (rows) or x (columns), split at white gaps of at
// least kAimGap lines.
constexpr int kAimGap = 24;

std::vector<QRect> inkRuns(const QImage &grey, const QRect &area, bool rows) {
    const int length = rows ? area.height() : area.width();
    std::vector<bool> inked(std::size_t(length), false);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (dark(grey, x, y))
                inked[std::size_t(rows ? y - area.top() : x - area.left())] = true;
    std::vector<QRect> runs;
    int start = -1, lastInk = -1;
    for (int i = 0; i <= length; ++i) {
        const bool ink = i < length && inked[std::size_t(i)];
        if (ink) {
            if (start < 0)
                start = i;
            lastInk = i;
        } else if (start >= 0 && (i == length || i - lastInk >= kAimGap)) {
            runs.push_back(
                rows ? QRect(area.left(), area.top() + start, area.width(), lastInk - start + 1)
                     : QRect(area.left() + start, area.top(), lastInk - start + 1, area.height()));
            start = -1;
        }
    }
    return runs;
}

// The centres of the inked patches that white space sets apart: where a scanner is aimed.
void collectAimPoints(const QImage &grey, const QRect &area, std::vector<QPoint> &points) {
    for (bool rows : {true, false}) {
        const std::vector<QRect> runs = inkRuns(grey, area, rows);
        if (runs.empty())
            return;
        if (runs.size() > 1 || runs.front() != area) {
            for (const QRect &run : runs)
                collectAimPoints(grey, run, points);
            return;
        }
    }
    points.push_back(area.center());
}

// Where a read symbol lies, with room for what the reader did not cross: a linear code is read
// along a few lines of its bars only.
QRect coverOf(const ZXing::Result &result) {
    const ZXing::Position &p = result.position();
    const QRect read =
        QPolygon({QPoint(p.topLeft().x, p.topLeft().y), QPoint(p.topRight().x, p.topRight().y),
                  QPoint(p.bottomRight().x, p.bottomRight().y),
                  QPoint(p.bottomLeft().x, p.bottomLeft().y)})
            .boundingRect();
    const bool linear =
        ZXing::BarcodeFormats(ZXing::BarcodeFormat::LinearCodes).testFlag(result.format());
    const int across = linear ? std::max(read.height(), read.width() / 4) : 0;
    const int margin = std::max(8, std::min(read.width(), read.height()) / 8);
    return read.adjusted(-margin, -margin - across, margin, margin + across);
}

struct Read {
    ReadCode code;
    QRect cover;
};

std::optional<Read> readOne(const QImage &grey, ZXing::BarcodeFormats formats) {
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setFormats(formats);
    ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                          static_cast<int>(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    ReadCode code{ZXing::ToString(result.format()), result.text(), result.symbologyIdentifier()};
    if (result.format() == ZXing::BarcodeFormat::Code128)
        code.code128Start = startSetOf(grey, result.position());
    return Read{code, coverOf(result)};
}

void add(std::vector<ReadCode> &codes, const ReadCode &code) {
    const bool known = std::any_of(codes.begin(), codes.end(), [&](const ReadCode &other) {
        return other.format == code.format && other.text == code.text;
    });
    if (!known)
        codes.push_back(code);
}

// The whole label again, moved on its stock so that the point lies in the middle of the view.
QImage aimedAt(const QImage &grey, QPoint point) {
    const int halfWidth = std::max(point.x(), grey.width() - point.x());
    const int halfHeight = std::max(point.y(), grey.height() - point.y());
    QImage view(2 * halfWidth, 2 * halfHeight, QImage::Format_Grayscale8);
    view.fill(255);
    QPainter painter(&view);
    painter.drawImage(QPoint(halfWidth - point.x(), halfHeight - point.y()), grey);
    return view;
}

} // namespace

std::vector<ReadCode> readCodes(const QImage &picture) {
    const QImage grey = onWhite(picture);
    std::vector<ReadCode> codes;
    // This release reads one symbol at a time (its reader of many trips over linear codes), so
    // each symbol read is covered over and the whole label read again.
    QImage view = grey;
    for (int symbol = 0; symbol < kMaxSymbols; ++symbol) {
        auto read = readOne(view, ZXing::BarcodeFormat::Any);
        if (!read)
            break;
        add(codes, read->code);
        QPainter(&view).fillRect(read->cover, Qt::white);
    }
    // It also finds Aztec and DataMatrix symbols only near the middle of its view, as a
    // handheld scanner does where it is aimed: the whole label is read aimed at each inked
    // patch as well.
    std::vector<QPoint> aims;
    collectAimPoints(grey, grey.rect(), aims);
    for (QPoint aim : aims)
        if (auto read = readOne(aimedAt(grey, aim),
                                ZXing::BarcodeFormat::Aztec | ZXing::BarcodeFormat::DataMatrix))
            add(codes, read->code);
    return codes;
}

std::vector<std::string> textsOf(const std::vector<ReadCode> &codes, const std::string &format) {
    std::vector<std::string> texts;
    for (const ReadCode &code : codes)
        if (code.format == format)
            texts.push_back(code.text);
    return texts;
}

} // namespace vprinter_test
