#include "SystemError_win.h"

#include "AnsiCodePage.h"

#include <stdexcept>

QString systemErrorMessage(DWORD code, HMODULE module) {
    char *text = nullptr;
    const DWORD source = module ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | source,
                       module, code, 0, reinterpret_cast<char *>(&text), 0, nullptr);
    QString message = length ? fromAnsi(std::string(text, length)).trimmed() : QString();
    LocalFree(text);
    return message.isEmpty() ? QStringLiteral("System error %1").arg(code) : message;
}

void throwSystemError(DWORD code) {
    throw std::runtime_error(systemErrorMessage(code).toStdString());
}
