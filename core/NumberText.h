// Number readers and writers of the label-parameter page. A text that is not a number reads as
// 0, because the page never rejects input. None of these depend on the process locale.
#pragma once

#include <QChar>
#include <QString>

#include <cstdint>

// Leading blanks, an optional sign, then decimal digits or hexadecimal digits after "$", "x",
// "X", "0x" or "0X". Anything else, including a trailing blank, or a value outside the int32
// range (hexadecimal included: "$80000000" is 0, "-$80000000" is INT32_MIN) gives 0.
int32_t ParseIntOrZero(const QString &text);

// Blanks around an optional sign, digits with at most one `decimalSeparator` (at least one
// digit: "3." and ".5" read, "." does not), an optional exponent "E"/"e" with optional sign and
// digits. Anything else, or a value that overflows, gives 0.
long double ParseFloatOrZero(const QString &text, QChar decimalSeparator);

// The "0.0" mask: one decimal, rounded half away from zero on the value's first 18 significant
// decimal digits (40.05 -> 40.1); no minus sign when the rounded value is zero. Non-finite
// values, which no reader here produces, are written as zero.
QString FormatOneDecimal(long double value, QChar decimalSeparator);

// Printer dots shown as millimetres with one decimal; a resolution of 0 shows zero.
QString DotsToMillimetres(int32_t dots, int32_t dotsPerMm, QChar decimalSeparator);

// Toward zero, saturating at the int32 range; NaN gives 0.
int32_t TruncateToInt(long double value);
