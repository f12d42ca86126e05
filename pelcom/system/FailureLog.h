// The library's failure lines kept in a small file of the user's, for a system where a program
// started from its menu has no standard error that anything keeps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pelcom {

constexpr std::uintmax_t kFailureLogBytes = 64 * 1024;

// Appends "YYYY-MM-DD hh:mm:ss LINE" and a line end, in local time. A file that the line would
// take past maxBytes is first renamed FILE.1, replacing an older one, so the two together never
// hold much more than twice maxBytes. The folder is made when missing; a log that cannot be
// written is passed over, never failing the caller.
void appendToLog(const std::filesystem::path &file, const std::string &line,
                 std::uintmax_t maxBytes);

} // namespace pelcom
