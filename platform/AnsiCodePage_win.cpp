#include "AnsiCodePage.h"

#include <windows.h>

std::string toAnsi(const QString &text) {
    std::wstring wide = text.toStdWString();
    if (wide.empty())
        return {};
    // A UTF-8 code page holds every character and refuses a replacement character.
    const char *replacement = GetACP() == CP_UTF8 ? nullptr : "?";
    int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0,
                                   replacement, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), bytes.data(), size, replacement,
                        nullptr);
    return bytes;
}

QString fromAnsi(const std::string &bytes) {
    if (bytes.empty())
        return {};
    int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring wide(size, L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), wide.data(), size);
    return QString::fromStdWString(wide);
}
