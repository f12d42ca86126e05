// Label pictures compared with golden pictures kept in the source tree.
#pragma once

#include <QImage>
#include <QString>

namespace vprinter_test {

// Pictures may differ from their golden in at most this share of dots: rasterising may move an
// edge by a dot from one Qt or FreeType release to the next, but a shape out of place differs
// far more.
inline constexpr double kGoldenTolerance = 0.005;

// Expects the picture to match the PNG at goldenPath within kGoldenTolerance. With
// TARNWICK_UPDATE_GOLDEN=1 in the environment it writes the picture there instead: do that
// after a deliberate change, and look at the result.
void expectMatchesGolden(const QImage &picture, const QString &goldenPath);

} // namespace vprinter_test
