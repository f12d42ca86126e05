#include "CFormNumber.h"

#include <charconv>

std::optional<long double> longDoubleFromCForm(const std::string &text) {
    long double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
