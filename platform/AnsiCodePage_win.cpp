#include "AnsiCodePage.h"

#include <windows.h>

std::string toAnsi(const QString &text) {
    std::wstring wide = text.toStdWString();
    if (wide.empty())
        return {};
    int size =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, "?", nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), bytes.data(), size, "?", nullptr);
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
