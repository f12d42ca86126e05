/*
 * Compares a label picture with a stored one by counting the dots that are dark in one and light
 * in the other, so a failure reports how many differ and the rectangle around them. In update mode
 * it saves the picture and compares nothing.
 */
#include "GoldenPicture.h"

#include <QRect>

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
    // The loop below indexes both pictures with the same coordinates, so unequal sizes must stop
    // here.
    ASSERT_EQ(golden.size(), picture.size()) << name;
    golden = golden.convertToFormat(QImage::Format_Grayscale8);
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    long long differing = 0;
    QRect where; // around every differing dot, to find them in the pictures
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if ((grey.constScanLine(y)[x] < 128) != (golden.constScanLine(y)[x] < 128)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    EXPECT_EQ(differing, 0) << name << ": dots differ within " << where.width() << "x"
                            << where.height() << " from (" << where.x() << ", " << where.y() << ")";
}

} // namespace vprinter_test
