#include "UnreadableFiles.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

struct UnreadableFiles::Held {};

UnreadableFiles::UnreadableFiles(const QString &folder) {
    // Procfs lets anyone open this file, even root, and fails every read at offset 0.
    m_cases.push_back({"read fails", QStringLiteral("/proc/self/mem")});
    const QString pipe = QDir(folder).filePath(QStringLiteral("printer.fifo"));
    if (::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0)
        m_cases.push_back({"a pipe nobody writes", pipe});
}

UnreadableFiles::~UnreadableFiles() = default;
