#include "AnsiCodePage.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

constexpr const char *kAnsiCodePage = "GBK";

// Converts with iconv, replacing what the target cannot hold and stepping over bad input by
// one unit of the source encoding, so a conversion never fails as a whole.
std::string convert(const char *to, const char *from, const std::string &input, size_t unit,
                    const std::string &replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("No converter from ") + from + " to " + to);
    std::string output;
    char *in = const_cast<char *>(input.data());
    size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, out - buffer);
        if (result != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: an unconvertible or cut-off sequence.
        output += replacement;
        size_t skip = std::min(unit, inLeft);
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return output;
}

} // namespace

std::string toAnsi(const QString &text) {
    std::u32string wide = text.toStdU32String();
    std::string utf32(reinterpret_cast<const char *>(wide.data()), wide.size() * 4);
    return convert(kAnsiCodePage, "UTF-32LE", utf32, 4, "?");
}

QString fromAnsi(const std::string &bytes) {
    std::string utf8 = convert("UTF-8", kAnsiCodePage, bytes, 1, "\xEF\xBF\xBD");
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
