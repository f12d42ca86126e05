/*
 * Chooses a font and a decoding for a text element, measures the string and returns a Piece that
 * draws it. The bounds are the plain font's metrics times the magnification, and the painter
 * scales by the same factors, so the two agree. An unknown font, or Big5 text without a decoder,
 * gives a warning and no piece.
 */
#include "drawing/TextDrawing.h"

#include "drawing/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringDecoder>

namespace vprinter {

std::optional<Piece> textPiece(const TextElement &text, const Warn &warn) {
    const FontBook &book = fonts();
    QFont font;
    QString string;
    if (text.kind == TextFont::Internal && text.font.size() == 1 && text.font[0] >= 'A' &&
        text.font[0] <= 'F') {
        font = book.printer[std::size_t(text.font[0] - 'A')];
        string = QString::fromLatin1(text.bytes);
    } else if (text.kind == TextFont::Internal && text.font == "Z1") {
        // Qt decodes Big5 only where its build or platform provides the codec, so validity is
        // checked before use.
        QStringDecoder big5("Big5");
        if (!big5.isValid()) {
            warn("no Big5 decoder; text in font Z1 not printed");
            return std::nullopt;
        }
        font = book.asianFont;
        string = big5.decode(QByteArrayView(text.bytes));
    } else if (text.kind != TextFont::Internal && text.font == "A") {
        font = text.kind == TextFont::Download ? book.downloadFont : book.trueTypeFont;
        string = QString::fromLatin1(text.bytes);
    } else {
        warn("no font " + printable(text.font) + "; text not printed");
        return std::nullopt;
    }
    QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(string) * text.magnifyX;
    const int h = metrics.height() * text.magnifyY;
    Turn turn{text.x, text.y, text.quarterTurns};
    return Piece{turn.map(0, 0, w, h), [=, ascent = metrics.ascent()](Canvas &canvas) {
                     QPainter &painter = canvas.painter();
                     painter.save();
                     painter.translate(text.x, text.y);
                     painter.rotate(90.0 * text.quarterTurns);
                     // Set after the rotation, the scale works along the text's own axes: magnifyX
                     // stretches the line lengthwise even when it is turned.
                     painter.scale(text.magnifyX, text.magnifyY);
                     painter.setFont(font);
                     painter.setPen(Qt::black);
                     // drawText takes the baseline, so ascent puts the top of the text at the
                     // element's position.
                     painter.drawText(0, ascent, string);
                     painter.restore();
                 }};
}

} // namespace vprinter
