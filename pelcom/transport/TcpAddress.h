// What every system checks of a network printer's address before it connects.
#pragma once

#include <optional>
#include <string>

namespace pelcom {

// Why the address cannot name a printer (no host, a port that is not a number from 1 to
// 65535); nothing when it may be tried.
std::optional<std::string> addressRefusal(const std::string &host, const std::string &port);

// Said when every address the host gave was the unspecified one (0.0.0.0, ::), which the
// system would take as this very machine; as a printer address it is a blank field.
inline constexpr const char *kUnspecifiedAddressReason = "the unspecified address names no printer";

} // namespace pelcom
