/*
 * Turns a command's head and data into a label element, a stored bitmap or the placement of a
 * stored one. The two-letter code picks a reader, which splits the rest of the head at commas,
 * insists on the exact number of fields and converts them in order. The first failure ends the
 * reading, and except in readPlacement it leaves its reason in the caller's error string. Numbers
 * are bounded as they are read, so later arithmetic on them stays within int. No state is kept,
 * and nothing here looks into the graphic store.
 */
#include "protocol/ElementReader.h"

#include "protocol/LabelSetup.h"

#include <vector>

namespace vprinter {
namespace {

// The bound applies both ways: -100000 and 100000 pass, 100001 does not. It also keeps products
// such as bytesPerRow * 8 far from overflowing.
std::optional<int> boundedNumber(std::string_view text) {
    std::optional<int> value = parseInteger(text);
    if (!value || *value < -kMaxNumber || *value > kMaxNumber)
        return std::nullopt;
    return value;
}

// The split arguments of one command, with converters that report into the caller's error string.
// The parts are views into the command's head and error is a reference, so both must outlive this
// object. The converters do not check the index; fieldsOf has already made sure of the number of
// parts.
struct Fields {
    std::vector<std::string_view> parts;
    std::string &error;

    bool integer(std::size_t index, int &value) {
        std::optional<int> read = boundedNumber(parts[index]);
        if (!read) {
            // Messages count fields from 1, the code from 0.
            error = "field " + std::to_string(index + 1) + " is not a number up to " +
                    std::to_string(kMaxNumber);
            return false;
        }
        value = *read;
        return true;
    }
    // Fills consecutive fields from first on and stops at the first bad one. Values read before it
    // stay written, so callers throw the whole element away on false.
    bool integers(std::size_t first, std::initializer_list<int *> values) {
        for (int *value : values)
            if (!integer(first++, *value))
                return false;
        return true;
    }
    bool name(std::size_t index, std::string &value) {
        if (parts[index].empty()) {
            error = "field " + std::to_string(index + 1) + " is empty";
            return false;
        }
        value = std::string(parts[index]);
        return true;
    }
};

// The count must match exactly. Empty fields count too, so "1,,2" has three and fails later, when
// the empty one is read as a number or a name.
std::optional<Fields> fieldsOf(std::string_view arguments, std::size_t count, std::string &error) {
    Fields fields{splitAtCommas(arguments), error};
    if (fields.parts.size() != count) {
        error = "expected " + std::to_string(count) + " fields, got " +
                std::to_string(fields.parts.size());
        return std::nullopt;
    }
    return fields;
}

// A direction: a digit of quarter turns, then printer options that change nothing here.
bool quarterTurns(std::string_view text, int &turns, std::string &error) {
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        error = "direction must start with a digit";
        return false;
    }
    // Digits above 3 wrap round: "5" is one quarter turn, and "3B" is three, as what follows the
    // digit is not read.
    turns = (text[0] - '0') % 4;
    return true;
}

// TI names a printer font and has seven fields, with magnification and direction; the other text
// codes have three and leave those members at their defaults.
std::optional<Element> readText(const Command &command, std::string &error) {
    TextElement text;
    text.bytes = command.data;
    std::string_view code = std::string_view(command.head).substr(0, 2);
    std::string_view arguments = std::string_view(command.head).substr(2);
    if (code == "TI") {
        auto f = fieldsOf(arguments, 7, error);
        int reserved = 0;
        // The test of f has to come first: the rest of the chain uses it, and || stops at the
        // first failure.
        if (!f || !f->integers(0, {&text.x, &text.y}) || !f->name(2, text.font) ||
            !f->integers(3, {&text.magnifyX, &text.magnifyY, &reserved}) ||
            !quarterTurns(f->parts[6], text.quarterTurns, error))
            return std::nullopt;
        if (text.magnifyX < 1 || text.magnifyX > kMaxMagnification || text.magnifyY < 1 ||
            text.magnifyY > kMaxMagnification) {
            error = "magnification must be 1 to " + std::to_string(kMaxMagnification);
            return std::nullopt;
        }
        return text;
    }
    auto f = fieldsOf(arguments, 3, error);
    if (!f || !f->integers(0, {&text.x, &text.y}) || !f->name(2, text.font))
        return std::nullopt;
    text.kind = code == "TD" ? TextFont::Download : TextFont::TrueType;
    return text;
}

// The bitmap's bits, once its size is within bounds and matches the data it came with.
bool takeBits(Bitmap &bitmap, const std::string &data, std::string &error) {
    // Sizes are checked before they are multiplied. A negative one would turn into a huge
    // std::size_t, and the upper bound limits the product to 900 * 7200 = 6480000 bytes. With 901
    // bytes per row, 7208 dots exceed the 7200 allowed.
    if (bitmap.bytesPerRow < 0 || bitmap.rows < 0 || bitmap.bytesPerRow * 8 > kMaxSideDots ||
        bitmap.rows > kMaxSideDots) {
        error = "graphic larger than " + std::to_string(kMaxSideDots) + " dots a side";
        return false;
    }
    // A graphic of zero rows or zero bytes per row passes when its data is empty.
    if (data.size() != std::size_t(bitmap.bytesPerRow) * std::size_t(bitmap.rows)) {
        error = "data is not bytes per row times rows";
        return false;
    }
    bitmap.bits = data;
    return true;
}

std::optional<Element> readGraphic(const Command &command, std::string &error) {
    auto f = fieldsOf(std::string_view(command.head).substr(2), 4, error);
    GraphicElement graphic;
    Bitmap bitmap;
    if (!f || !f->integers(0, {&graphic.x, &graphic.y, &bitmap.bytesPerRow, &bitmap.rows}))
        return std::nullopt;
    if (!takeBits(bitmap, command.data, error))
        return std::nullopt;
    // The bitmap is held as shared and const, the same form in which the store hands out its
    // graphics, so one element type serves both.
    graphic.bitmap = std::make_shared<const Bitmap>(std::move(bitmap));
    return graphic;
}

std::optional<Element> readBarcode(const Command &command, std::string &error) {
    auto f = fieldsOf(std::string_view(command.head).substr(2), 8, error);
    BarcodeElement bar;
    int rotation = 0, text = 0;
    if (!f || !f->integers(0, {&bar.x, &bar.y}) || !f->name(2, bar.symbology) ||
        !f->integers(3, {&bar.narrow, &bar.wide, &bar.height, &rotation, &text}))
        return std::nullopt;
    // The remainder of a negative number is negative or zero in C++, so 4 is added before the
    // second %: -1 becomes 3 and 5 becomes 1.
    bar.quarterTurns = ((rotation % 4) + 4) % 4;
    bar.humanReadable = text != 0;
    bar.data = command.data;
    return bar;
}

// BQ and BM have field lists of their own; the other symbols carry just a position.
std::optional<Element> readSymbol(const Command &command, std::string &error) {
    std::string_view code = std::string_view(command.head).substr(0, 2);
    std::string_view arguments = std::string_view(command.head).substr(2);
    SymbolElement symbol;
    symbol.data = command.data;
    if (code == "BQ") {
        auto f = fieldsOf(arguments, 8, error);
        // These fields must still be valid numbers, but their values are dropped; reserved is
        // simply overwritten each time.
        int reserved = 0, model = 0;
        std::string level;
        if (!f || !f->integers(0, {&symbol.x, &symbol.y, &reserved, &model}) ||
            !f->name(4, level) || !f->integers(5, {&reserved, &symbol.module, &reserved}))
            return std::nullopt;
        // The length is tested first, so that level[0] stands for the whole field and "LM" is
        // refused.
        if (level.size() != 1 || std::string_view("LMQH").find(level[0]) == std::string::npos) {
            error = "level must be L, M, Q or H";
            return std::nullopt;
        }
        symbol.level = level[0];
        return symbol;
    }
    if (code == "BM") {
        auto f = fieldsOf(arguments, 6, error);
        if (!f || !f->integers(0, {&symbol.x, &symbol.y}) || !f->name(2, symbol.country) ||
            !f->name(3, symbol.postal) || !f->name(4, symbol.service) ||
            !f->integers(5, {&symbol.maxiMode}))
            return std::nullopt;
        symbol.kind = SymbolKind::MaxiCode;
        return symbol;
    }
    auto f = fieldsOf(arguments, 2, error);
    if (!f || !f->integers(0, {&symbol.x, &symbol.y}))
        return std::nullopt;
    // A code that is neither BP nor BA ends up as a DataMatrix; this function does not check for
    // others.
    symbol.kind = code == "BP"   ? SymbolKind::Pdf417
                  : code == "BA" ? SymbolKind::Aztec
                                 : SymbolKind::DataMatrix;
    return symbol;
}

// One shape code with the number of integer fields it needs after the code.
struct ShapeCommand {
    std::string_view code;
    ShapeKind kind;
    std::size_t fields;
};

// readShape copies each field into element.v, so a count here must not exceed the size of that
// array; the longest entries have seven.
constexpr ShapeCommand kShapes[] = {
    {"DH", ShapeKind::HorizontalLine, 4}, {"DV", ShapeKind::VerticalLine, 4},
    {"DO", ShapeKind::Oblique, 5},        {"DF", ShapeKind::Fill, 4},
    {"DR", ShapeKind::Rectangle, 6},      {"DE", ShapeKind::Ellipse, 5},
    {"DQ", ShapeKind::RoundRectangle, 7}, {"DT", ShapeKind::Triangle, 7},
    {"DD", ShapeKind::Diamond, 5},
};

// The head must have passed isShape, since shape stays null when no code matches.
std::optional<Element> readShape(std::string_view head, std::string &error) {
    const ShapeCommand *shape = nullptr;
    std::string_view arguments;
    // This code counts only together with its comma, which is cut off with it; the other codes are
    // followed directly by their first field.
    if (head.starts_with("Lo,")) {
        static constexpr ShapeCommand labelFill{"Lo", ShapeKind::LabelFill, 4};
        shape = &labelFill;
        arguments = head.substr(3);
    } else {
        // The loop needs no break: the codes are distinct and all two letters long, so at most one
        // can match.
        for (const ShapeCommand &candidate : kShapes)
            if (head.starts_with(candidate.code))
                shape = &candidate;
        arguments = head.substr(2);
    }
    auto f = fieldsOf(arguments, shape->fields, error);
    if (!f)
        return std::nullopt;
    ShapeElement element;
    element.kind = shape->kind;
    for (std::size_t i = 0; i < shape->fields; ++i)
        if (!f->integer(i, element.v[i]))
            return std::nullopt;
    // Fields 0 and 1 are a position and may be negative. From field 2 on, a value is a size unless
    // the shape uses it as a coordinate: for Oblique field 2 is a size and 3 and 4 are
    // coordinates, for Triangle 2 to 5 are coordinates and 6 is a size.
    for (std::size_t i = 2; i < shape->fields; ++i) {
        bool isCoordinate = (shape->kind == ShapeKind::Oblique && i != 2) ||
                            shape->kind == ShapeKind::LabelFill ||
                            (shape->kind == ShapeKind::Triangle && i != 6);
        if (!isCoordinate && element.v[i] < 0) {
            error = "a size is negative";
            return std::nullopt;
        }
    }
    return element;
}

bool isShape(std::string_view head) {
    if (head.starts_with("Lo,"))
        return true;
    for (const ShapeCommand &shape : kShapes)
        if (head.starts_with(shape.code))
            return true;
    return false;
}

} // namespace

// GS has a data field too but fills the store instead of a label, so it is kept out here.
bool isElementCommand(std::string_view head) {
    return (fieldsBeforeData(head) >= 0 && !head.starts_with("GS")) || isShape(head) ||
           head.starts_with("Y");
}

std::optional<Element> readElement(const Command &command, std::string &error) {
    std::string_view head = command.head;
    // Shapes go first because they must come without data, while the codes below must come with
    // it.
    if (isShape(head)) {
        if (command.hasData) {
            error = "unexpected data field";
            return std::nullopt;
        }
        return readShape(head, error);
    }
    if (!command.hasData) {
        error = "no data field";
        return std::nullopt;
    }
    std::string_view code = head.substr(0, 2);
    if (code == "TI" || code == "TD" || code == "TT")
        return readText(command, error);
    if (code == "GW")
        return readGraphic(command, error);
    if (code == "BB")
        return readBarcode(command, error);
    return readSymbol(command, error);
}

// Only the first two commas separate fields. In "Y10,20,logo,a" they sit at 2 and 5 of the
// arguments, which gives x 10, y 20 and the name "logo,a".
std::optional<GraphicPlacement> readPlacement(std::string_view head) {
    std::string_view arguments = head.substr(1);
    std::size_t firstComma = arguments.find(',');
    // Without a first comma, npos + 1 wraps to 0 and the search runs again from the start; it
    // finds nothing either, so the one test below covers both cases.
    std::size_t secondComma = arguments.find(',', firstComma + 1);
    if (secondComma == std::string_view::npos)
        return std::nullopt;
    auto x = boundedNumber(arguments.substr(0, firstComma));
    auto y = boundedNumber(arguments.substr(firstComma + 1, secondComma - firstComma - 1));
    if (!x || !y)
        return std::nullopt;
    return GraphicPlacement{*x, *y, std::string(arguments.substr(secondComma + 1))};
}

// The name comes first here, then bytes per row and rows. An empty name is refused, and the bitmap
// passes the same checks as one sent inside a label.
std::optional<std::pair<std::string, Bitmap>> readStoredGraphic(const Command &command,
                                                                std::string &error) {
    if (!command.hasData) {
        error = "no data field";
        return std::nullopt;
    }
    auto f = fieldsOf(std::string_view(command.head).substr(2), 3, error);
    std::string name;
    Bitmap bitmap;
    if (!f || !f->name(0, name) || !f->integers(1, {&bitmap.bytesPerRow, &bitmap.rows}))
        return std::nullopt;
    if (!takeBits(bitmap, command.data, error))
        return std::nullopt;
    return std::make_pair(std::move(name), std::move(bitmap));
}

} // namespace vprinter
