// What ends every command the printer takes and every line it answers.
#pragma once

#include <string_view>

namespace vprinter {

inline constexpr std::string_view kLineEnd = "\r\n";

} // namespace vprinter
