// The system's own text for an error code, as the operator's Windows words it.
#pragma once

#include <QString>

#include <windows.h>

// module: where the text lives for codes of a system library (WinHTTP), else the system.
QString systemErrorMessage(DWORD code, HMODULE module = nullptr);

[[noreturn]] void throwSystemError(DWORD code);
