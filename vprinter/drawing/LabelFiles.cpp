#include "drawing/LabelFiles.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

namespace vprinter {
namespace {

// The highest number among the directory's label pictures; 0 when it holds none.
long long highestLabelNumber(const std::string &directory) {
    static const QRegularExpression name(QStringLiteral("^label-([0-9]{4,15})\\.png$"));
    long long highest = 0;
    const QStringList files = QDir(QString::fromStdString(directory)).entryList(QDir::Files);
    for (const QString &file : files) {
        QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch())
            highest = std::max(highest, match.captured(1).toLongLong());
    }
    return highest;
}

} // namespace

QByteArray encodePng(const QImage &picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

LabelFiles::LabelFiles(std::string directory)
    : m_directory(std::move(directory)), m_next(highestLabelNumber(m_directory) + 1) {}

void LabelFiles::write(const QImage &picture, int count, const Warn &warn) {
    const QByteArray png = encodePng(picture);
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "label-%04lld.png", m_next++);
        const std::string path = m_directory + "/" + name;
        // Written aside and renamed, so whoever reads the announced path finds the whole file.
        QSaveFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
            warn("cannot write " + path);
            continue;
        }
        std::printf("label: %s\n", path.c_str());
        std::fflush(stdout);
    }
}

} // namespace vprinter
