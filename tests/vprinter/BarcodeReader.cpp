#define ZX_USE_UTF8 1
#include "BarcodeReader.h"

#include <QPainter>
#include <QTransform>
#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace vprinter_test {
namespace {

// The label lies on white stock: a white margin gives symbols at its edge their quiet zone.
constexpr int kMargin = 40;

QImage onWhite(const QImage &picture, const QRect &area) {
    QImage grey(area.width() + 2 * kMargin, area.height() + 2 * kMargin, QImage::Format_Grayscale8);
    grey.fill(255);
    QPainter painter(&grey);
    painter.drawImage(QPoint(kMargin, kMargin), picture.convertToFormat(QImage::Format_Grayscale8),
                      area);
    return grey;
}

// The runs of inked lines in the area, along y (rows) or x (columns), split at white gaps of at
// least gap lines.
std::vector<QRect> inkRuns(const QImage &grey, const QRect &area, bool rows, int gap) {
    const int length = rows ? area.height() : area.width();
    std::vector<bool> inked(std::size_t(length), false);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (grey.constScanLine(y)[x] < 128)
                inked[std::size_t(rows ? y - area.top() : x - area.left())] = true;
    std::vector<QRect> runs;
    int start = -1, lastInk = -1;
    for (int i = 0; i <= length; ++i) {
        bool ink = i < length && inked[std::size_t(i)];
        if (ink) {
            if (start < 0)
                start = i;
            lastInk = i;
        } else if (start >= 0 && (i == length || i - lastInk >= gap)) {
            runs.push_back(
                rows ? QRect(area.left(), area.top() + start, area.width(), lastInk - start + 1)
                     : QRect(area.left() + start, area.top(), lastInk - start + 1, area.height()));
            start = -1;
        }
    }
    return runs;
}

// Cuts the area at its widest white gaps into the areas a symbol may fill alone. Gaps inside a
// symbol (a wide space) are narrower than the quiet zone around it, so the widest gap that cuts
// is taken first; every area on the way is kept, so a symbol cut by a gap of its own is still
// whole in its parent.
void collectAreas(const QImage &grey, const QRect &area, int depth, std::vector<QRect> &areas) {
    areas.push_back(area);
    if (depth == 0)
        return;
    for (int gap : {48, 12, 3}) {
        for (bool rows : {true, false}) {
            std::vector<QRect> runs = inkRuns(grey, area, rows, gap);
            if (runs.size() == 1 && runs.front() != area) {
                collectAreas(grey, runs.front(), depth, areas); // trimmed to its ink
                return;
            }
            if (runs.size() > 1) {
                for (const QRect &run : runs)
                    collectAreas(grey, run, depth - 1, areas);
                return;
            }
        }
    }
}

void readInto(const QImage &grey, std::vector<ReadCode> &codes) {
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                          static_cast<int>(grey.bytesPerLine()));
    // One symbol a read: this release's reader of many symbols at once trips over 1D codes.
    ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return;
    ReadCode code{ZXing::ToString(result.format()), result.text(), result.symbologyIdentifier()};
    bool known = std::any_of(codes.begin(), codes.end(), [&](const ReadCode &other) {
        return other.format == code.format && other.text == code.text;
    });
    if (!known)
        codes.push_back(code);
}

} // namespace

std::vector<ReadCode> readCodes(const QImage &picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<QRect> areas;
    // The reader finds some 2D symbols only where they fill much of the picture, and one symbol
    // a read, so every area that white space sets apart is read on its own as well.
    collectAreas(grey, grey.rect(), 12, areas);
    std::vector<ReadCode> codes;
    for (const QRect &area : areas)
        if (area.width() >= 8 && area.height() >= 8)
            readInto(onWhite(grey, area), codes);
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
