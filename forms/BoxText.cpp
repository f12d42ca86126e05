#include "BoxText.h"

#include "AnsiCodePage.h"
#include "ShownText.h"

QString BoxText(std::string_view start, std::uint64_t totalSize) {
    QString shown;
    for (const ShownPiece &piece : ShownText(start, totalSize)) {
        shown += fromAnsi(piece.text);
        if (piece.cutLineSize == 0)
            continue;
        // Added as text, not as bytes: the marker is the window's own, in any code page.
        const QString marker = piece.lineRunsOn ? QStringLiteral("… [line of more than %1 bytes]")
                                                : QStringLiteral("… [line of %1 bytes]");
        shown += marker.arg(piece.cutLineSize);
    }
    return shown;
}
