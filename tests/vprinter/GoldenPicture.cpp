/*
 * Decides whether a picture still looks like its stored PNG by counting the dots that are black in
 * one and white in the other, with grey below 128 taken as black; in update mode it stores the
 * picture and compares nothing.
 */
#include "GoldenPicture.h"

#include <gtest/gtest.h>

namespace vprinter_test {

void expectMatchesGolden(const QImage &picture, const QString &goldenPath) {
    const std::string name = goldenPath.toStdString();
    if (qEnvironmentVariableIsSet("TARNWICK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(picture.save(goldenPath, "PNG")) << name;
        return;
    }
    QImage golden(goldenPath);
    ASSERT_FALSE(golden.isNull()) << name;
    // The loop below uses the picture's coordinates for both images, so their sizes must agree
    // first.
    ASSERT_EQ(golden.size(), picture.size()) << name;
    golden = golden.convertToFormat(QImage::Format_Grayscale8);
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    long long differing = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            differing += (grey.constScanLine(y)[x] < 128) != (golden.constScanLine(y)[x] < 128);
    // The cast drops the fraction: 90 by 50 dots give 22.5, so 22 may differ.
    const long long allowed =
        static_cast<long long>(kGoldenTolerance * grey.width() * grey.height());
    EXPECT_LE(differing, allowed) << name << ": " << differing << " dots differ";
}

} // namespace vprinter_test
