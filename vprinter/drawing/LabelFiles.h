// Writes printed labels as DIR/label-NNNN.png, numbered on after the highest such picture DIR
// already holds, and announces each on standard output once it is complete.
#pragma once

#include "label/Warnings.h"

#include <QByteArray>
#include <QImage>
#include <string>

namespace vprinter {

// The picture as a PNG file's bytes (1 bit a dot for a Format_Mono picture).
QByteArray encodePng(const QImage &picture);

class LabelFiles {
  public:
    // Numbers on from the highest label-NNNN.png already in the directory, so a restarted
    // printer never replaces an earlier label.
    explicit LabelFiles(std::string directory);

    // Writes the picture count times, one file for each printed label; a file that cannot be
    // written is warned about.
    void write(const QImage &picture, int count, const Warn &warn);

  private:
    std::string m_directory;
    long long m_next = 1;
};

} // namespace vprinter
