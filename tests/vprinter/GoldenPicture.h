// Label pictures compared with golden pictures kept in the source tree.
#pragma once

#include <QImage>
#include <QString>

namespace vprinter_test {

// Expects the picture to match the PNG at goldenPath dot for dot: label pictures are 1-bit, so
// a tolerance would only let a thin shape go missing. With TARNWICK_UPDATE_GOLDEN=1 in the
// environment it writes the picture there instead: do that after a deliberate change, and look
// at the result.
void expectMatchesGolden(const QImage &picture, const QString &goldenPath);

} // namespace vprinter_test
