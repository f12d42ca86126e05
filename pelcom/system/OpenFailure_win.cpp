#include "system/OpenFailure.h"

#include "system/FailureLog.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace pelcom {

std::string systemErrorText(int error) {
    char *message = nullptr;
    DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<char *>(&message), 0, nullptr);
    std::string text = length > 0 ? std::string(message, length) : std::string();
    ::LocalFree(message);
    // The system ends its messages with a line break, which would split the report's line.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        text = "error " + std::to_string(static_cast<DWORD>(error));
    return text;
}

bool isPermissionError(int error) {
    return error == ERROR_ACCESS_DENIED;
}

// Windows grants devices to accounts through access lists, not to one group a mode names.
std::string deviceAccessGroup(const std::string &, int) {
    return {};
}

namespace {

std::optional<std::filesystem::path> failureLogFile() {
    const wchar_t *folder = ::_wgetenv(L"LOCALAPPDATA");
    if (folder == nullptr || *folder == L'\0')
        return std::nullopt;
    return std::filesystem::path(folder) / L"Tarnwick" / L"Pelcom32.log";
}

} // namespace

void reportOpenFailure(const std::string &line) {
    if (openFailuresQuiet())
        return;
    std::string text = line + "\n";
    // One write keeps the line whole; the caller's errors stay as they were.
    int savedErrno = errno;
    DWORD savedError = ::GetLastError();
    HANDLE standardError = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (standardError != nullptr && standardError != INVALID_HANDLE_VALUE)
        ::WriteFile(standardError, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    if (std::optional<std::filesystem::path> log = failureLogFile())
        appendToLog(*log, line, kFailureLogBytes);
    ::SetLastError(savedError);
    errno = savedErrno;
}

} // namespace pelcom
