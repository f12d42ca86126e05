#include "LabelFiles.h"

#include <QBuffer>
#include <QSaveFile>

#include <cstdio>

namespace vprinter {

QByteArray encodePng(const QImage &picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

LabelFiles::LabelFiles(std::string directory) : directory_(std::move(directory)) {}

void LabelFiles::write(const QImage &picture, int count, const Warn &warn) {
    const QByteArray png = encodePng(picture);
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "label-%04d.png", next_++);
        const std::string path = directory_ + "/" + name;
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
