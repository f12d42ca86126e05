// Code 128 that starts in code set A, as the printer's "Q2" promises; libzint 2.11 picks the
// starting set itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vprinter {

// The symbol's modules from the start character to the stop pattern, true for a dark module.
// Lower case and the other characters that set A lacks (60 to 7F hex) are reached one at a time
// through Shift; bytes above 7F have no place in the symbol: nullopt.
std::optional<std::vector<bool>> code128SubsetA(const std::string &data);

} // namespace vprinter
