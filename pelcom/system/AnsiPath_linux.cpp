/*
 * Takes the name's bytes as the path, without converting them.
 */
#include "system/AnsiPath.h"

namespace pelcom {

std::filesystem::path filePath(const std::string &ansiName) {
    return std::filesystem::path(ansiName);
}

} // namespace pelcom
