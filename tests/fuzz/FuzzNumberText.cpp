// The label page's number rules on any text a person could type.
#include "FuzzInput.h"
#include "NumberText.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const QChar separator = input.byte() % 2 ? QChar(',') : QChar('.');
    const int32_t dotsPerMm = input.byte() % 30;
    const QString text = QString::fromUtf8(input.rest().data(), input.rest().size());

    const int32_t whole = ParseIntOrZero(text);
    const long double value = ParseFloatOrZero(text, separator);
    if (!std::isfinite(value))
        std::abort();
    const QString shown = FormatOneDecimal(value, separator);
    // What the page writes, it reads back to the same text (within the digits it keeps).
    if (std::fabs(value) < 1e15L &&
        FormatOneDecimal(ParseFloatOrZero(shown, separator), separator) != shown)
        std::abort();
    (void)TruncateToInt(value * dotsPerMm);
    (void)DotsToMillimetres(whole, dotsPerMm, separator);
    return 0;
}
