/*
 * Converts a name with the system's own converter and builds the path from the wide result.
 */
#include "system/AnsiPath_win.h"
#include "system/AnsiPath.h"

#include <windows.h>

namespace pelcom {

std::wstring wideFromAnsi(const std::string &ansi) {
    // MultiByteToWideChar treats a length of zero as an error.
    if (ansi.empty())
        return {};
    const int size = static_cast<int>(ansi.size());
    // Without a buffer the call only returns the length needed; the second call fills it.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), length);
    return wide;
}

std::filesystem::path filePath(const std::string &ansiName) {
    return std::filesystem::path(wideFromAnsi(ansiName));
}

} // namespace pelcom
