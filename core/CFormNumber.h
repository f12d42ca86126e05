// A number in the C form ("-12.5e3") read to the last bit of a long double, whatever the process
// locale says.
#pragma once

#include <optional>
#include <string>

// Nothing unless all of text is one number.
std::optional<long double> longDoubleFromCForm(const std::string &text);
