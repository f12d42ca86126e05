// The faces the virtual printer draws text in: Debian's packaged TrueType files, loaded once, at
// fixed heights in dots, without antialiasing, as a printer's own fonts print.
#pragma once

#include <QFont>
#include <QString>

#include <vector>

namespace vprinter {

QFont pixelFont(const QString &family, int pixels, bool bold = false);

struct FontBook {
    FontBook();
    QString mono, monoBold, sans, asian;
    std::vector<QFont> printer; // "A" to "F"
    QFont asianFont, downloadFont, trueTypeFont;
};

const FontBook &fonts();

} // namespace vprinter
