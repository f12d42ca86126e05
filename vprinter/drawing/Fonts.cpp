#include "drawing/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace vprinter {
namespace {

// Packaged fonts: fonts-dejavu-core, fonts-liberation, fonts-wqy-microhei.
constexpr const char *kMonoFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char *kMonoBoldFontFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
constexpr const char *kSansFontFile =
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr const char *kAsianFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Printer fonts "A" to "F": character heights in dots, the same at every resolution, as a
// printer's own bitmap fonts are.
constexpr int kPrinterFontDots[] = {12, 14, 16, 24, 32, 48};
constexpr int kAsianFontDots = 24;
constexpr int kDownloadFontDots = 24;
constexpr int kTrueTypeFontDots = 32;

QString familyOf(const char *file, const char *fallback) {
    int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString::fromLatin1(fallback) : families.first();
}

} // namespace

QFont pixelFont(const QString &family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

FontBook::FontBook()
    : mono(familyOf(kMonoFontFile, "DejaVu Sans Mono")),
      monoBold(familyOf(kMonoBoldFontFile, "DejaVu Sans Mono")),
      sans(familyOf(kSansFontFile, "Liberation Sans")),
      asian(familyOf(kAsianFontFile, "WenQuanYi Micro Hei")) {
    for (int dots : kPrinterFontDots)
        printer.push_back(pixelFont(mono, dots));
    asianFont = pixelFont(asian, kAsianFontDots);
    downloadFont = pixelFont(monoBold, kDownloadFontDots, true);
    trueTypeFont = pixelFont(sans, kTrueTypeFontDots);
}

const FontBook &fonts() {
    static const FontBook book;
    return book;
}

} // namespace vprinter
