#include "UnreadableFiles.h"

#include <QDir>
#include <QFile>

#include <windows.h>

// Held open without sharing, the file refuses every other open, also an administrator's.
struct UnreadableFiles::Held {
    HANDLE file = INVALID_HANDLE_VALUE;
    ~Held() {
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file);
    }
};

UnreadableFiles::UnreadableFiles(const QString &folder) : m_held(std::make_unique<Held>()) {
    const QString path = QDir(folder).filePath(QStringLiteral("locked.prn"));
    m_held->file = ::CreateFileW(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
        GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_held->file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(m_held->file, "~V", 2, &written, nullptr);
        m_cases.push_back({"held open by another program", path});
    }
}

UnreadableFiles::~UnreadableFiles() = default;
