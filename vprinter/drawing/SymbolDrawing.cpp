/*
 * Encodes barcodes and 2D symbols with zint and turns the results into Pieces. barcodePiece picks
 * a symbology, reads zint's modules as dark and light runs and gives these the command's own bar
 * widths. symbolPiece sends MaxiCode down its own path, where zint rasterises the symbol, and the
 * other kinds to matrixPiece, which fills runs of modules. Encoding happens while the piece is
 * made, so a failure is warned about before drawing starts and the lambdas only paint what they
 * hold.
 */
#include "drawing/SymbolDrawing.h"

#include "drawing/Fonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace vprinter {
namespace {

using ZintSymbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

// The unique_ptr frees the symbol through ZBarcode_Delete on every early return. DATA_MODE makes
// zint take the bytes as they are, not as UTF-8 text.
ZintSymbol newSymbol(int symbology) {
    ZintSymbol symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = symbology;
    symbol->input_mode = DATA_MODE;
    return symbol;
}

// zint packs modules lowest bit first, the reverse of Bitmap: column 10 is bit 2 of byte 1.
bool moduleSet(const zint_symbol &symbol, int row, int column) {
    return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

bool encode(zint_symbol &symbol, const std::string &data, const std::string &what,
            const Warn &warn) {
    int result = ZBarcode_Encode(&symbol, reinterpret_cast<const unsigned char *>(data.data()),
                                 static_cast<int>(data.size()));
    // Lower non-zero results are zint's warnings, after which there is still a symbol to draw.
    if (result >= ZINT_ERROR) {
        warn(what + " not printed: " + symbol.errtxt);
        return false;
    }
    return true;
}

struct LinearCode {
    int symbology;
    bool twoWidths; // narrow and wide bars; otherwise modules of the narrow width
};

std::optional<LinearCode> linearCode(const std::string &code) {
    if (code == "A" || code == "A3")
        return LinearCode{BARCODE_CODE39, true};
    if (code == "Q" || code == "Q2")
        return LinearCode{BARCODE_CODE128, false};
    if (code == "U")
        return LinearCode{BARCODE_GS1_128, false};
    if (code == "E8" || code == "E13")
        return LinearCode{BARCODE_EANX, false};
    if (code == "UA")
        return LinearCode{BARCODE_UPCA, false};
    if (code == "I")
        return LinearCode{BARCODE_C25INTER, true};
    if (code == "K")
        return LinearCode{BARCODE_CODABAR, true};
    if (code == "N")
        return LinearCode{BARCODE_CODE93, false};
    return std::nullopt;
}

// A linear symbol as its modules, dark or light, with the line printed under it.
struct LinearModules {
    std::vector<bool> dark;
    QString caption;
};

std::optional<LinearModules> encodeLinear(const BarcodeElement &bar, const LinearCode &code,
                                          const Warn &warn) {
    ZintSymbol symbol = newSymbol(code.symbology);
    std::string data = bar.data;
    if (bar.symbology == "U") {
        // Data in parentheses names its identifiers; otherwise it is one field as given, which
        // zint takes as an identifier of two digits followed by the rest.
        symbol->input_mode = GS1_MODE | GS1NOCHECK_MODE;
        // The closing bracket goes in first, while index 2 still counts from the start of the
        // data: 0112345 becomes 01]12345, then [01]12345.
        if (data.find('(') != std::string::npos)
            symbol->input_mode |= GS1PARENS_MODE;
        else if (data.size() >= 2)
            data.insert(2, 1, ']').insert(0, 1, '[');
    } else if (bar.symbology == "K" && (data.empty() || data[0] < 'A' || data[0] > 'D')) {
        // Codabar needs a start and a stop character. Data that does not begin with A to D gets
        // both, so 123 becomes A123A.
        data.insert(0, 1, 'A').push_back('A');
    }
    if (!encode(*symbol, data, "barcode " + printable(bar.data), warn))
        return std::nullopt;
    LinearModules modules;
    // Only row 0 is read, as a linear symbol has a single row of modules.
    for (int column = 0; column < symbol->width; ++column)
        modules.dark.push_back(moduleSet(*symbol, 0, column));
    modules.caption = QString::fromUtf8(reinterpret_cast<const char *>(symbol->text));
    return modules;
}

// A matrix symbol drawn module by module, each row's dark runs as one fill.
Piece matrixPiece(ZintSymbol symbol, int x, int y, int module, int rowModules) {
    const int rows = symbol->rows;
    const int width = symbol->width;
    // Rows and width are read above because release() empties symbol. The shared_ptr keeps zint's
    // data alive for the drawing and lets the lambda be copied, which a captured unique_ptr would
    // forbid.
    std::shared_ptr<zint_symbol> shared(symbol.release(), &ZBarcode_Delete);
    return Piece{QRect(x, y, width * module, rows * rowModules * module), [=](Canvas &canvas) {
                     for (int row = 0; row < rows; ++row) {
                         // rowModules stretches a row downwards: with 3 and a module of 4 dots,
                         // row 2 starts 24 dots down.
                         const int top = y + row * rowModules * module;
                         for (int column = 0; column < width;) {
                             if (!moduleSet(*shared, row, column)) {
                                 ++column;
                                 continue;
                             }
                             // If columns 3 to 6 are dark, end stops at 7; with a module of 4 the
                             // fill starts at 12 and is 16 dots wide.
                             int end = column + 1;
                             while (end < width && moduleSet(*shared, row, end))
                                 ++end;
                             canvas.fill(x + column * module, top, (end - column) * module,
                                         rowModules * module);
                             column = end;
                         }
                     }
                 }};
}

bool allDigits(const std::string &text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<Piece> maxiCodePiece(const SymbolElement &element, int dotsPerMm, const Warn &warn) {
    ZintSymbol symbol = newSymbol(BARCODE_MAXICODE);
    // Mode 0 leaves the choice to the postal code: digits alone give mode 2, anything else, an
    // empty one included, mode 3.
    int mode = element.maxiMode;
    if (mode == 0)
        mode = allDigits(element.postal) ? 2 : 3;
    symbol->option_1 = mode;
    if (mode == 2 || mode == 3) {
        std::string primary = element.postal + element.country + element.service;
        // Equal length is refused too, because strcpy below also writes a terminating NUL.
        if (primary.size() >= sizeof symbol->primary) {
            warn("MaxiCode carrier message too long; not printed");
            return std::nullopt;
        }
        std::strcpy(symbol->primary, primary.c_str());
    }
    // zint draws the symbol about 299 dots across at scale 1; a MaxiCode is 28 mm across.
    symbol->scale = float(28.14 * dotsPerMm / 299.0);
    if (!encode(*symbol, element.data, "MaxiCode", warn))
        return std::nullopt;
    // Rasterises at the scale set above, which is 28.14 * 12 / 299 or about 1.13 at 12 dots per
    // mm. A MaxiCode is made of hexagons round a bullseye, so matrixPiece's square modules cannot
    // draw it.
    if (ZBarcode_Buffer(symbol.get(), 0) >= ZINT_ERROR) {
        warn(std::string("MaxiCode not printed: ") + symbol->errtxt);
        return std::nullopt;
    }
    Bitmap bitmap;
    // Rounds up to whole bytes: 338 pixels take 43.
    bitmap.bytesPerRow = (symbol->bitmap_width + 7) / 8;
    bitmap.rows = symbol->bitmap_height;
    bitmap.bits.assign(std::size_t(bitmap.bytesPerRow) * std::size_t(bitmap.rows), '\0');
    // zint's bitmap has three bytes a pixel, and the first, red, decides here: below 128 is dark.
    // Bitmap wants the leftmost dot in the highest bit, so column 10 sets 0x20 in byte 1.
    for (int row = 0; row < bitmap.rows; ++row)
        for (int column = 0; column < symbol->bitmap_width; ++column)
            if (symbol->bitmap[(std::size_t(row) * symbol->bitmap_width + column) * 3] < 128)
                bitmap.bits[std::size_t(row) * bitmap.bytesPerRow + column / 8] |=
                    char(0x80 >> (column % 8));
    auto shared = std::make_shared<const Bitmap>(std::move(bitmap));
    return Piece{QRect(element.x, element.y, symbol->bitmap_width, symbol->bitmap_height),
                 [=](Canvas &canvas) { canvas.blit(*shared, element.x, element.y); }};
}

// The module of a symbol whose command leaves it to the printer: about a third of a
// millimetre (3, 4 and 8 dots at 8, 12 and 24 dots per mm), the smallest that handheld scanners
// read reliably.
int defaultModule(int dotsPerMm) {
    return std::max(1, (dotsPerMm + 1) / 3);
}

} // namespace

std::optional<Piece> barcodePiece(const BarcodeElement &bar, const Warn &warn) {
    auto code = linearCode(bar.symbology);
    if (!code) {
        warn("no symbology " + printable(bar.symbology) + "; barcode not printed");
        return std::nullopt;
    }
    auto modules = encodeLinear(bar, *code, warn);
    if (!modules)
        return std::nullopt;

    // Widths and heights of 0 or less become 1 dot, so that no bar vanishes.
    const int narrow = std::max(1, bar.narrow);
    const int wide = std::max(1, bar.wide);
    const int height = std::max(1, bar.height);
    struct Run {
        int offset, width;
    };
    auto bars = std::make_shared<std::vector<Run>>();
    int offset = 0;
    const std::vector<bool> &dark = modules->dark;
    for (std::size_t column = 0; column < dark.size();) {
        std::size_t length = 1;
        while (column + length < dark.size() && dark[column + length] == dark[column])
            ++length;
        // With two widths, a run of one module is narrow and any longer run is wide, whatever
        // ratio zint used. Otherwise the run is scaled: 3 modules at narrow 2 are 6 dots.
        int width = code->twoWidths ? (length == 1 ? narrow : wide) : int(length) * narrow;
        if (dark[column])
            bars->push_back({offset, width});
        // Light runs are not stored, but they must still move the offset for the next bar.
        offset += width;
        column += length;
    }
    const int total = offset;
    const QString caption = bar.humanReadable ? modules->caption : QString();
    const QFont font = pixelFont(fonts().mono, std::max(12, narrow * 6));
    const int gap = caption.isEmpty() ? 0 : std::max(2, narrow);
    const int captionHeight = caption.isEmpty() ? 0 : QFontMetrics(font).height();
    // The bars are placed through turn, the caption by the painter's translate and rotate. Both
    // use the same origin and quarter turns, and must change together or the caption leaves its
    // bars.
    Turn turn{bar.x, bar.y, bar.quarterTurns};
    return Piece{turn.map(0, 0, total, height + gap + captionHeight), [=](Canvas &canvas) {
                     for (const Run &run : *bars)
                         canvas.fill(turn.map(run.offset, 0, run.width, height));
                     if (caption.isEmpty())
                         return;
                     QPainter &painter = canvas.painter();
                     painter.save();
                     // Translating before rotating makes the barcode's own x and y the pivot of
                     // the turn.
                     painter.translate(bar.x, bar.y);
                     painter.rotate(90.0 * bar.quarterTurns);
                     painter.setFont(font);
                     painter.setPen(Qt::black);
                     painter.drawText(QRect(0, height + gap, total, captionHeight),
                                      Qt::AlignHCenter | Qt::AlignTop, caption);
                     painter.restore();
                 }};
}

std::optional<Piece> symbolPiece(const SymbolElement &element, int dotsPerMm, const Warn &warn) {
    const int module = defaultModule(dotsPerMm);
    switch (element.kind) {
    case SymbolKind::QrCode: {
        ZintSymbol symbol = newSymbol(BARCODE_QRCODE);
        // L, M, Q and H become 1 to 4. For another letter find returns npos, which is -1 as an
        // int, so option_1 is 0, outside those levels.
        symbol->option_1 = 1 + int(std::string_view("LMQH").find(element.level));
        if (!encode(*symbol, element.data, "QR Code", warn))
            return std::nullopt;
        // QR Code alone takes a module size from the element, and only one above 0; the other
        // kinds use the default.
        return matrixPiece(std::move(symbol), element.x, element.y,
                           element.module > 0 ? element.module : module, 1);
    }
    case SymbolKind::Pdf417: {
        ZintSymbol symbol = newSymbol(BARCODE_PDF417);
        if (!encode(*symbol, element.data, "PDF417", warn))
            return std::nullopt;
        return matrixPiece(std::move(symbol), element.x, element.y, module, 3);
    }
    case SymbolKind::Aztec:
    case SymbolKind::DataMatrix: {
        bool aztec = element.kind == SymbolKind::Aztec;
        ZintSymbol symbol = newSymbol(aztec ? BARCODE_AZTEC : BARCODE_DATAMATRIX);
        if (!encode(*symbol, element.data, aztec ? "Aztec" : "DataMatrix", warn))
            return std::nullopt;
        return matrixPiece(std::move(symbol), element.x, element.y, module, 1);
    }
    case SymbolKind::MaxiCode:
        return maxiCodePiece(element, dotsPerMm, warn);
    }
    return std::nullopt;
}

} // namespace vprinter
