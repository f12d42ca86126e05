#include "NumberText.h"

#include "CFormNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

std::optional<int> digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int value = base; // not a digit unless set below
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    if (value >= base)
        return std::nullopt;
    return value;
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Returns the length of the hexadecimal prefix at `pos`, or 0 when the digits are decimal.
qsizetype hexPrefixLength(const QString &text, qsizetype pos) {
    if (text.mid(pos, 2).compare(u"0x", Qt::CaseInsensitive) == 0)
        return 2;
    if (pos < text.size() && (text[pos] == u'$' || text[pos] == u'x' || text[pos] == u'X'))
        return 1;
    return 0;
}

} // namespace

int32_t ParseIntOrZero(const QString &text) {
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        negative = text[pos++] == u'-';
    const qsizetype prefix = hexPrefixLength(text, pos);
    const int base = prefix > 0 ? 16 : 10;
    pos += prefix;
    if (pos == text.size())
        return 0;
    // Magnitudes beyond 2^31 are rejected as soon as they appear, so this never overflows.
    int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        std::optional<int> digit = digitValue(text[pos], base);
        if (!digit)
            return 0;
        magnitude = magnitude * base + *digit;
        if (magnitude > kInt32Max + 1)
            return 0;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    return value < kInt32Min || value > kInt32Max ? 0 : static_cast<int32_t>(value);
}

long double ParseFloatOrZero(const QString &text, QChar decimalSeparator) {
    qsizetype pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
    };
    auto copyDigits = [&](std::string &out) {
        const qsizetype start = pos;
        while (pos < text.size() && isAsciiDigit(text[pos]))
            out += static_cast<char>(text[pos++].unicode());
        return pos - start;
    };

    // Rebuilt in the C form so that the conversion cannot follow the process locale.
    std::string plain;
    skipBlanks();
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        negative = text[pos++] == u'-';
    qsizetype mantissaDigits = copyDigits(plain);
    if (pos < text.size() && text[pos] == decimalSeparator) {
        ++pos;
        plain += '.';
        mantissaDigits += copyDigits(plain);
    }
    if (mantissaDigits == 0)
        return 0;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        plain += 'e';
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
            plain += static_cast<char>(text[pos++].unicode());
        if (copyDigits(plain) == 0)
            return 0;
    }
    skipBlanks();
    if (pos != text.size())
        return 0;

    const std::optional<long double> value = longDoubleFromCForm(plain);
    if (!value || !std::isfinite(*value))
        return 0;
    return negative ? -*value : *value;
}

namespace {

// The value's 18 significant digits and the power of ten of the first one.
struct DecimalDigits {
    std::string digits;
    int exponent;
};

DecimalDigits significantDigits(long double magnitude) {
    char buffer[64];
    char *end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17)
            .ptr;
    const std::string rendered(buffer, end); // d.ddddddddddddddddde±x
    const std::size_t exponentMark = rendered.find('e');
    return {rendered.substr(0, 1) + rendered.substr(2, exponentMark - 2),
            std::stoi(rendered.substr(exponentMark + 1))};
}

// Tenths of the magnitude as a decimal digit string, rounded half away from zero.
std::string roundedTenths(long double magnitude) {
    if (magnitude == 0)
        return "0";
    const DecimalDigits decimal = significantDigits(magnitude);
    const int kept = decimal.exponent + 2; // digits down to the tenths
    if (kept < 0)
        return "0";
    if (kept >= static_cast<int>(decimal.digits.size()))
        return decimal.digits + std::string(kept - decimal.digits.size(), '0');
    std::string tenths = decimal.digits.substr(0, kept);
    if (decimal.digits[kept] >= '5') {
        int i = kept - 1;
        for (; i >= 0 && tenths[i] == '9'; --i)
            tenths[i] = '0';
        if (i >= 0)
            ++tenths[i];
        else
            tenths.insert(0, 1, '1');
    }
    return tenths.empty() ? "0" : tenths;
}

} // namespace

QString FormatOneDecimal(long double value, QChar decimalSeparator) {
    const std::string tenths = std::isfinite(value) ? roundedTenths(std::fabs(value)) : "0";
    const bool zero = tenths.find_first_not_of('0') == std::string::npos;
    QString text = QString::fromLatin1(tenths.data(), static_cast<qsizetype>(tenths.size()));
    if (text.size() < 2)
        text.prepend(u'0');
    text.insert(text.size() - 1, decimalSeparator);
    if (value < 0 && !zero)
        text.prepend(u'-');
    return text;
}

QString DotsToMillimetres(int32_t dots, int32_t dotsPerMm, QChar decimalSeparator) {
    const long double millimetres =
        dotsPerMm == 0 ? 0.0L : static_cast<long double>(dots) / dotsPerMm;
    return FormatOneDecimal(millimetres, decimalSeparator);
}

int32_t TruncateToInt(long double value) {
    if (std::isnan(value))
        return 0;
    if (value <= kInt32Min)
        return static_cast<int32_t>(kInt32Min);
    if (value >= kInt32Max)
        return static_cast<int32_t>(kInt32Max);
    return static_cast<int32_t>(value);
}
