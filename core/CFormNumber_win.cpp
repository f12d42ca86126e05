#include "CFormNumber.h"

#include <cerrno>
#include <cstdlib>

// MinGW's std::from_chars reads a long double through a double, losing its last digits and
// everything beyond the double's range; its strtold is exact. Windows programs run in the C
// locale unless they ask otherwise, and nothing here asks, so the point is the decimal point.
std::optional<long double> longDoubleFromCForm(const std::string &text) {
    char *end = nullptr;
    errno = 0;
    const long double value = std::strtold(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size())
        return std::nullopt;
    return value;
}
