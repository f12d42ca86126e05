// File names as callers hand them over, in the system's ANSI code page, made into paths the
// OS opens.
#pragma once

#include <filesystem>
#include <string>

namespace pelcom {

// On Windows the name is converted from the ANSI code page once, here, to the wide name the
// system opens: the C library would convert it byte by byte. On Linux its bytes are the name.
std::filesystem::path filePath(const std::string &ansiName);

} // namespace pelcom
