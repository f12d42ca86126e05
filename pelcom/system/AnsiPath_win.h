// Names in the ANSI code page as the wide text of the system's own calls.
#pragma once

#include <string>

namespace pelcom {

// A sequence the code page lacks becomes U+FFFD and names nothing that exists.
std::wstring wideFromAnsi(const std::string &ansi);

} // namespace pelcom
