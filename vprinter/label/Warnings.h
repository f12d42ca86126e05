// How the virtual printer's parts report what they cannot take: where warnings go, and the bytes
// of a command quoted for one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vprinter {

using Warn = std::function<void(const std::string &)>;

// The first 40 bytes of a command for a warning, other than printable ASCII as \xNN.
std::string printable(std::string_view text);

} // namespace vprinter
