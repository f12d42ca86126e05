/*
 * Builds printer commands as byte strings by chaining fields onto a Command, which starts with a
 * prefix, puts commas between fields and, except for shapes, ends with a counted data field. A
 * field that cannot be sent only marks the command unusable, so the chain runs on and finish gives
 * nothing at its end. For example, trueTypeFontText("A", 10, 20, "hi") gives "TT10,20,A,2:hi" and
 * CR LF.
 */
#include "commands/ElementCommands.h"

namespace pelcom::commands {
namespace {

// Fields after the first are separated by ","; the counted data field comes last, then CR LF.
class Command {
  public:
    explicit Command(std::string_view prefix) : m_bytes(prefix) {}

    Command &number(int64_t value) {
        separate();
        m_bytes += std::to_string(value);
        return *this;
    }
    // An unusable name clears m_usable, which nothing sets again, so the half-built bytes never
    // leave finish.
    Command &name(const char *value) {
        separate();
        if (!usableName(value))
            m_usable = false;
        else
            m_bytes += value;
        return *this;
    }
    // The count is in bytes and goes before the data, so the data may itself hold commas, colons
    // or line ends: "a,b" goes out as "3:a,b".
    Command &data(std::optional<std::string_view> value) {
        separate();
        if (!value) {
            m_usable = false;
            return *this;
        }
        m_bytes += std::to_string(value->size());
        m_bytes += ':';
        m_bytes += *value;
        return *this;
    }
    // Null is caught first because a string_view must not be built from a null pointer. The text
    // ends at its first zero byte, so data that may hold one has to come through counted instead.
    Command &text(const char *value) {
        if (value == nullptr)
            return data(std::nullopt);
        return data(std::string_view(value));
    }
    // Moves the bytes out, so it is good for one call per command.
    std::optional<std::string> finish() {
        if (!m_usable)
            return std::nullopt;
        m_bytes += "\r\n";
        return std::move(m_bytes);
    }

  private:
    // The first field follows the prefix directly: "TT10", not "TT,10".
    void separate() {
        if (!m_first)
            m_bytes += ',';
        m_first = false;
    }

    std::string m_bytes;
    bool m_first = true;
    bool m_usable = true;
};

} // namespace

bool usableName(const char *name) {
    if (name == nullptr || *name == '\0')
        return false;
    for (const char *c = name; *c != '\0'; ++c) {
        // Where char is signed, a byte from 0x80 up would be negative and be refused as below
        // 0x20.
        auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == ',' || byte == ':')
            return false;
    }
    return true;
}

std::optional<std::string_view> counted(const char *data, int32_t length) {
    if (length < 0 || (data == nullptr && length > 0))
        return std::nullopt;
    // A null pointer with length zero is accepted here and goes out as "0:".
    if (length == 0)
        return std::string_view();
    return std::string_view(data, static_cast<std::size_t>(length));
}

std::optional<std::string> internalFontText(const char *font, int32_t x, int32_t y,
                                            int32_t magnificationX, int32_t magnificationY,
                                            int32_t reserved, const char *direction,
                                            const char *text) {
    return Command("TI")
        .number(x)
        .number(y)
        .name(font)
        .number(magnificationX)
        .number(magnificationY)
        .number(reserved)
        .name(direction)
        .text(text)
        .finish();
}

std::optional<std::string> downloadFontText(const char *font, int32_t x, int32_t y,
                                            const char *text) {
    return Command("TD").number(x).number(y).name(font).text(text).finish();
}

std::optional<std::string> trueTypeFontText(const char *font, int32_t x, int32_t y,
                                            const char *text) {
    return Command("TT").number(x).number(y).name(font).text(text).finish();
}

std::optional<std::string> barcode(const char *symbology, int32_t x, int32_t y, int32_t narrow,
                                   int32_t wide, int32_t height, int32_t rotation,
                                   int32_t humanReadable, const char *data) {
    return Command("BB")
        .number(x)
        .number(y)
        .name(symbology)
        .number(narrow)
        .number(wide)
        .number(height)
        .number(rotation)
        .number(humanReadable)
        .text(data)
        .finish();
}

// The length is not a field of its own and appears only as the count in front of the data, so mask
// is the last plain number.
std::optional<std::string> qrCode(int32_t x, int32_t y, int32_t reserved1, int32_t model,
                                  const char *level, int32_t reserved2, int32_t moduleSize,
                                  int32_t length, int32_t mask, const char *data) {
    return Command("BQ")
        .number(x)
        .number(y)
        .number(reserved1)
        .number(model)
        .name(level)
        .number(reserved2)
        .number(moduleSize)
        .number(mask)
        .data(counted(data, length))
        .finish();
}

std::optional<std::string> shortSymbol(std::string_view prefix, int32_t x, int32_t y,
                                       int32_t length, const char *data) {
    return Command(prefix).number(x).number(y).data(counted(data, length)).finish();
}

// Country, postal and service are name fields, so an empty one refuses the command, while an empty
// message goes out as "0:".
std::optional<std::string> maxiCode(int32_t x, int32_t y, const char *country, const char *postal,
                                    const char *service, int32_t mode, const char *message) {
    return Command("BM")
        .number(x)
        .number(y)
        .name(country)
        .name(postal)
        .name(service)
        .number(mode)
        .text(message)
        .finish();
}

// Numbers cannot make a command unusable, so finish has a value to dereference here.
std::string shape(std::string_view prefix, std::initializer_list<int32_t> values) {
    Command command(prefix);
    for (int32_t value : values)
        command.number(value);
    return *command.finish();
}

// The width goes out in bytes, not dots: a bitmap 12 dots wide with 3 rows sends 2, 3 and then
// "6:" with its six bytes.
std::string graphicWrite(int64_t x, int64_t y, const MonoBitmap &bitmap) {
    return *Command("GW")
                .number(x)
                .number(y)
                .number(bitmap.bytesPerRow())
                .number(bitmap.rows)
                .data(bitmap.bits)
                .finish();
}

std::optional<std::string> graphicStore(const char *name, const MonoBitmap &bitmap) {
    return Command("GS")
        .name(name)
        .number(bitmap.bytesPerRow())
        .number(bitmap.rows)
        .data(bitmap.bits)
        .finish();
}

} // namespace pelcom::commands
