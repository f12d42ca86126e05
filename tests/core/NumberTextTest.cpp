/*
 * Checks the conversions between text and numbers: reading integers and decimals, writing one
 * decimal place, turning dots into millimetres and cutting a real number down to 32 bits. Bad
 * input is expected to give zero, or "0.0" when writing, not an error, so the tables concentrate
 * on where valid text ends and on the limits of the types. The decimal separator is passed in, so
 * point and comma are tested without touching a locale.
 */
#include "NumberText.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The texts are UTF-16 so that a row can hold characters such as full-width digits. They are read
// up to their terminating zero.
struct IntRow {
    const char *name;
    const char16_t *text;
    int32_t expected;
};

class ParseIntOrZeroTest : public testing::TestWithParam<IntRow> {};

TEST_P(ParseIntOrZeroTest, ReadsWholeTextOrGivesZero) {
    EXPECT_EQ(ParseIntOrZero(QString::fromUtf16(GetParam().text)), GetParam().expected);
}

// Leading blanks are skipped, but a trailing blank or leading tab makes the text invalid.
// Hexadecimal may start with $, x, X, 0x or 0X, with the sign before the prefix. Its range is that
// of a signed number: $80000000 is 2147483648, one too large, and gives 0, while the same digits
// with a minus fit exactly as the smallest value.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseIntOrZeroTest,
    testing::Values(IntRow{"Decimal", u"54", 54}, IntRow{"LeadingZeros", u"007", 7},
                    IntRow{"LeadingBlanks", u"  10", 10}, IntRow{"TrailingBlank", u"10 ", 0},
                    IntRow{"LeadingTab", u"\t10", 0}, IntRow{"Plus", u"+7", 7},
                    IntRow{"Minus", u"-24", -24}, IntRow{"BlankAfterSign", u"- 5", 0},
                    IntRow{"Dollar", u"$1F", 31}, IntRow{"LowerX", u"x1f", 31},
                    IntRow{"UpperX", u"X10", 16}, IntRow{"ZeroX", u"0x7FFFFFFF", kMax},
                    IntRow{"ZeroUpperX", u"0X10", 16}, IntRow{"SignBeforePrefix", u"-$10", -16},
                    IntRow{"SignAfterPrefix", u"$-1", 0}, IntRow{"PrefixWithoutDigits", u"0x", 0},
                    IntRow{"DollarAlone", u"$", 0}, IntRow{"HexDigitInDecimal", u"1F", 0},
                    IntRow{"Fraction", u"3.5", 0}, IntRow{"Letters", u"abc", 0},
                    IntRow{"Empty", u"", 0}, IntRow{"SignAlone", u"-", 0},
                    IntRow{"FullwidthDigits", u"\uFF11\uFF12", 0},
                    IntRow{"Largest", u"2147483647", kMax}, IntRow{"TooLarge", u"2147483648", 0},
                    IntRow{"Smallest", u"-2147483648", kMin}, IntRow{"TooSmall", u"-2147483649", 0},
                    IntRow{"ManyDigits", u"99999999999999999999", 0},
                    IntRow{"HexAboveInt32", u"$80000000", 0}, IntRow{"HexAllOnes", u"$FFFFFFFF", 0},
                    IntRow{"NegativeHexSmallest", u"-$80000000", kMin}),
    RowName{});

// The expected value is a long double because one row, 1e4000, lies beyond the range of double.
// The table therefore needs a platform where long double is the wider type.
struct FloatRow {
    const char *name;
    const char16_t *text;
    char16_t separator;
    long double expected;
};

class ParseFloatOrZeroTest : public testing::TestWithParam<FloatRow> {};

TEST_P(ParseFloatOrZeroTest, ReadsWholeTextOrGivesZero) {
    const FloatRow &row = GetParam();
    // The comparison is exact, so reading must give the very value the compiler gives the literal.
    EXPECT_EQ(ParseFloatOrZero(QString::fromUtf16(row.text), QChar(row.separator)), row.expected);
}

// Blanks are allowed on both sides here, unlike for integers. Digits may be missing before or
// after the separator, but not both: "3." and ".5" are numbers, "." is not. An exponent too large
// for the type gives 0, not infinity, and a thousands separator makes the whole text invalid.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseFloatOrZeroTest,
    testing::Values(
        FloatRow{"Point", u"40.05", u'.', 40.05L}, FloatRow{"Comma", u"40,05", u',', 40.05L},
        FloatRow{"CommaWhenPointExpected", u"40,05", u'.', 0},
        FloatRow{"PointWhenCommaExpected", u"40.05", u',', 0}, FloatRow{"Integer", u"40", u'.', 40},
        FloatRow{"BlanksAround", u"  -2.5  ", u'.', -2.5L}, FloatRow{"Plus", u"+3", u'.', 3},
        FloatRow{"NoFractionDigits", u"3.", u'.', 3},
        FloatRow{"NoIntegerDigits", u".5", u'.', 0.5L}, FloatRow{"SeparatorAlone", u".", u'.', 0},
        FloatRow{"SignAlone", u"-", u'.', 0}, FloatRow{"Empty", u"", u'.', 0},
        FloatRow{"OnlyBlanks", u"   ", u'.', 0}, FloatRow{"Exponent", u"1.5e3", u'.', 1500},
        FloatRow{"NegativeExponent", u"15E-1", u'.', 1.5L},
        FloatRow{"SignedExponent", u"2e+2", u'.', 200},
        FloatRow{"ExponentWithoutDigits", u"1e", u'.', 0},
        FloatRow{"ExponentWithoutMantissa", u"e5", u'.', 0},
        FloatRow{"TwoSeparators", u"1.2.3", u'.', 0}, FloatRow{"BlankInside", u"1 2", u'.', 0},
        FloatRow{"Unit", u"12mm", u'.', 0}, FloatRow{"Thousands", u"1,000.5", u'.', 0},
        FloatRow{"Hex", u"0x10", u'.', 0}, FloatRow{"Infinity", u"inf", u'.', 0},
        FloatRow{"NotANumber", u"nan", u'.', 0},
        FloatRow{"BeyondDoubleRange", u"1e4000", u'.', 1e4000L},
        FloatRow{"Overflow", u"1e99999", u'.', 0},
        FloatRow{"NegativeOverflow", u"-1e99999", u'.', 0}),
    RowName{});

struct FormatRow {
    const char *name;
    long double value;
    char16_t separator;
    const char *expected;
};

class FormatOneDecimalTest : public testing::TestWithParam<FormatRow> {};

TEST_P(FormatOneDecimalTest, WritesMaskZeroPointZero) {
    const FormatRow &row = GetParam();
    EXPECT_EQ(FormatOneDecimal(row.value, QChar(row.separator)).toStdString(), row.expected);
}

// The value is rounded to 18 significant digits first and then half away from zero to one decimal.
// This makes 1.45 give 1.5 even if its binary form lies just below the half. Nineteen digits of
// 0.04999... become 0.05 and so 0.1, while eighteen stay below the half and give 0.0. The sign is
// dropped when the rounded result is zero: -0.04 gives 0.0, but -0.05 gives -0.1.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatOneDecimalTest,
    testing::Values(
        FormatRow{"Whole", 40, u'.', "40.0"}, FormatRow{"Zero", 0, u'.', "0.0"},
        FormatRow{"NegativeZero", -0.0L, u'.', "0.0"},
        FormatRow{"HalfUpOnDecimalDigits", 40.05L, u'.', "40.1"},
        FormatRow{"QuarterHalfUp", 2.25L, u'.', "2.3"},
        FormatRow{"BinaryBelowHalfStillRoundsUp", 1.45L, u'.', "1.5"},
        FormatRow{"QuarterBelowOne", 0.25L, u'.', "0.3"},
        FormatRow{"SmallPositiveLosesNothingVisible", 0.04L, u'.', "0.0"},
        FormatRow{"SmallNegativeHasNoSign", -0.04L, u'.', "0.0"},
        FormatRow{"NegativeHalfAwayFromZero", -0.05L, u'.', "-0.1"},
        FormatRow{"ThreeDotsAtTwelve", 3.0L / 12, u'.', "0.3"},
        FormatRow{"MinusSixDotsAtEight", -6.0L / 8, u'.', "-0.8"},
        FormatRow{"NineteenthDigitRoundedFirst", 0.04999999999999999999L, u'.', "0.1"},
        FormatRow{"BelowHalfAtEighteenDigits", 0.0499999999999999999L, u'.', "0.0"},
        FormatRow{"CarryAddsDigit", 99.96L, u'.', "100.0"},
        FormatRow{"Large", 123456789.05L, u'.', "123456789.1"},
        FormatRow{"BeyondEighteenDigits", 1e20L, u'.', "100000000000000000000.0"},
        FormatRow{"Tiny", 1e-30L, u'.', "0.0"}, FormatRow{"Comma", 1.5L, u',', "1,5"},
        FormatRow{"NegativeComma", -2.25L, u',', "-2,3"},
        FormatRow{"Infinity", std::numeric_limits<long double>::infinity(), u'.', "0.0"},
        FormatRow{"NotANumber", std::numeric_limits<long double>::quiet_NaN(), u'.', "0.0"}),
    RowName{});

// 3 dots at 12 per millimetre are 0.25, written 0.3; -6 at 8 are -0.75, written -0.8. A resolution
// of 0 gives "0.0" instead of a division by zero.
TEST(DotsToMillimetresTest, DividesAndWritesOneDecimal) {
    struct Row {
        const char *name;
        int32_t dots;
        int32_t dotsPerMm;
        char16_t separator;
        const char *expected;
    };
    const Row rows[] = {
        {"ThreeAt300Dpi", 3, 12, u'.', "0.3"},
        {"MinusSixAt200Dpi", -6, 8, u'.', "-0.8"},
        {"HalfAt600Dpi", 12, 24, u'.', "0.5"},
        {"TwelfthRoundsUp", 1, 12, u'.', "0.1"},
        {"Zero", 0, 8, u'.', "0.0"},
        {"Comma", 100, 8, u',', "12,5"},
        {"Smallest", std::numeric_limits<int32_t>::min(), 1, u'.', "-2147483648.0"},
        {"NoResolution", 5, 0, u'.', "0.0"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DotsToMillimetres(row.dots, row.dotsPerMm, QChar(row.separator)).toStdString(),
                  row.expected);
    }
}

// The fraction is dropped, not rounded: 1.99 * 8 is 15.92 and gives 15, and -0.1 * 12 is -1.2 and
// gives -1. In C++ converting a real number outside the integer's range is undefined, so such
// values must be clamped to the nearest limit beforehand. Not-a-number has no nearest limit and
// gives 0.
TEST(TruncateToIntTest, TruncatesTowardZeroAndSaturates) {
    struct Row {
        const char *name;
        long double value;
        int32_t expected;
    };
    const Row rows[] = {
        {"PositiveProduct", 1.99L * 8, 15},
        {"NegativeProduct", -0.1L * 12, -1},
        {"PositiveBelowOne", 0.9L, 0},
        {"NegativeAboveMinusOne", -0.9L, 0},
        {"JustBelowMax", 2147483647.9L, kMax},
        {"AboveMax", 3e9L, kMax},
        {"BelowMin", -3e9L, kMin},
        {"Infinity", std::numeric_limits<long double>::infinity(), kMax},
        {"NegativeInfinity", -std::numeric_limits<long double>::infinity(), kMin},
        {"NotANumber", std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TruncateToInt(row.value), row.expected);
    }
}

} // namespace
