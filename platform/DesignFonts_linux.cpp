#include "DesignFonts.h"

#include <QFontDatabase>
#include <QString>

#include <cstddef>
#include <iterator>

namespace {

// Debian's fonts-wine: faces with the design fonts' metrics, kept outside fontconfig's path so
// that other programs do not pick them.
constexpr const char *kFontFolder = "/usr/share/wine/fonts/";

struct DesignFace {
    const char *family;
    const char *file;
};

const DesignFace kDesignFaces[] = {
    {"Tahoma", "tahoma.ttf"},
    {"Tahoma", "tahomabd.ttf"},
    {"MS Sans Serif", "ms_sans_serif.ttf"},
};

} // namespace

void loadDesignFonts() {
    static const bool loaded = [] {
        // A family the system has is the user's choice. Asked before any face is added, so a
        // family comes with all its faces.
        bool missing[std::size(kDesignFaces)];
        for (std::size_t i = 0; i < std::size(kDesignFaces); ++i)
            missing[i] = !QFontDatabase::hasFamily(QString::fromLatin1(kDesignFaces[i].family));
        // A face that is not there leaves its fallback standing in, as without the package.
        for (std::size_t i = 0; i < std::size(kDesignFaces); ++i)
            if (missing[i])
                QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFolder) +
                                                  QLatin1String(kDesignFaces[i].file));
        return true;
    }();
    static_cast<void>(loaded);
}
