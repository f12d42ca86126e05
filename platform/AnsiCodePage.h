// The system's ANSI code page, the one place where bytes for the printer become text and back:
// the active code page on Windows, GBK where the OS has no such notion.
#pragma once

#include <QFile>
#include <QString>
#include <string>

std::string toAnsi(const QString &text);    // characters outside the code page become '?'
QString fromAnsi(const std::string &bytes); // invalid sequences become U+FFFD

// A path as the OS opens it: the ANSI code page on Windows, UTF-8 on Linux.
inline std::string toFileName(const QString &path) {
    return QFile::encodeName(path).toStdString();
}
