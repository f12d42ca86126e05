// The library's picture making below its C names: halftones, the resolutions it learns and
// reads from files, and what it refuses.
#include "Halftone.h"
#include "ImageFiles.h"
#include "PrinterResolution.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace pelcom {
namespace {

using namespace std::string_literals;

GreyImage flat(int width, int height, uint8_t value) {
    return GreyImage{width, height,
                     std::vector<uint8_t>(static_cast<std::size_t>(width * height), value)};
}

int dots(const MonoBitmap &bitmap) {
    int count = 0;
    for (int y = 0; y < bitmap.rows; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            count += bitmap.dot(x, y) ? 1 : 0;
    return count;
}

constexpr Halftone kAll[] = {Halftone::Threshold, Halftone::OrderedBayer, Halftone::FloydSteinberg,
                             Halftone::Atkinson};
constexpr Halftone kHalftones[] = {Halftone::OrderedBayer, Halftone::FloydSteinberg,
                                   Halftone::Atkinson};

TEST(Halftones, WhiteStaysWhiteAndBlackStaysBlack) {
    for (Halftone method : kAll) {
        SCOPED_TRACE(static_cast<int>(method));
        // An odd width leaves unused bits at the end of each row; they stay 0.
        MonoBitmap white = toMonochrome(flat(37, 23, 255), method);
        MonoBitmap black = toMonochrome(flat(37, 23, 0), method);
        EXPECT_EQ(white.bits, std::string(5 * 23, '\0'));
        EXPECT_EQ(dots(black), 37 * 23);
        EXPECT_EQ(black.bits.size(), 5u * 23);
        EXPECT_EQ(static_cast<unsigned char>(black.bits[4]), 0xF8);
    }
}

TEST(Halftones, MidGreyPrintsAboutHalfItsDots) {
    const int area = 100 * 80;
    for (Halftone method : {Halftone::OrderedBayer, Halftone::FloydSteinberg}) {
        SCOPED_TRACE(static_cast<int>(method));
        int count = dots(toMonochrome(flat(100, 80, 128), method));
        EXPECT_GE(count, area * 45 / 100);
        EXPECT_LE(count, area * 55 / 100);
    }
    // Atkinson drops a quarter of the error, so mid grey comes out lighter, but not empty.
    int atkinson = dots(toMonochrome(flat(100, 80, 128), Halftone::Atkinson));
    EXPECT_GT(atkinson, area / 4);
    EXPECT_LT(atkinson, area * 55 / 100);
    // Darker greys print more dots.
    for (Halftone method : kHalftones) {
        SCOPED_TRACE(static_cast<int>(method));
        EXPECT_GT(dots(toMonochrome(flat(64, 64, 64), method)),
                  dots(toMonochrome(flat(64, 64, 192), method)));
    }
}

TEST(Halftones, TheThreeVariantsDifferOnAGradient) {
    GreyImage ramp{128, 32, {}};
    for (int y = 0; y < ramp.height; ++y)
        for (int x = 0; x < ramp.width; ++x)
            ramp.pixels.push_back(static_cast<uint8_t>(x * 2));
    MonoBitmap bayer = toMonochrome(ramp, Halftone::OrderedBayer);
    MonoBitmap diffusion = toMonochrome(ramp, Halftone::FloydSteinberg);
    MonoBitmap atkinson = toMonochrome(ramp, Halftone::Atkinson);
    EXPECT_NE(bayer.bits, diffusion.bits);
    EXPECT_NE(bayer.bits, atkinson.bits);
    EXPECT_NE(diffusion.bits, atkinson.bits);
    // Each keeps the ramp: more dots on the dark left than on the light right.
    for (const MonoBitmap *bitmap : {&bayer, &diffusion, &atkinson}) {
        int left = 0, right = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                left += bitmap->dot(x, y) ? 1 : 0;
                right += bitmap->dot(127 - x, y) ? 1 : 0;
            }
        EXPECT_GT(left, right + 500);
    }
}

TEST(PrinterResolutionReply, FindsTheResolutionLine) {
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"TW-3412 V1.06 build 2026\r\nUSB S/N:  X\r\nResolution  300 dpi\r\nIP  1.2.3.4\r\n", 300},
        {"Resolution  600 dpi\r\n", 600},
        {"Resolution  200 dpi\n", 200},
        {"Resolution  300 dpi", std::nullopt}, // the line has not ended yet
        {"Resolution  30", std::nullopt},
        {"Resolution 300 dpi\r\n", std::nullopt},
        {"XResolution  300 dpi\r\n", std::nullopt},
        {"Resolution  abc dpi\r\n", std::nullopt},
        {"Resolution  0 dpi\r\n", std::nullopt},
        {"Resolution  99999 dpi\r\n", std::nullopt},
        {"Resolution  203 dpi\r\nResolution  406 dpi\r\n", 406},
        {"", std::nullopt},
    };
    for (const auto &[reply, expected] : cases) {
        SCOPED_TRACE(reply);
        EXPECT_EQ(resolutionInReply(reply), expected);
    }
}

TEST(ImageResolution, ReadsWhatEachFormatStates) {
    auto bmpBytes = [](int dotsPerMetre) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre * 2);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes.toStdString();
    };
    std::string bmp = bmpBytes(11811); // 300 dpi across, 600 down
    ASSERT_EQ(imageKindOf(bmp), ImageKind::Bmp);
    auto stated = statedResolution(bmp, ImageKind::Bmp);
    ASSERT_TRUE(stated);
    EXPECT_NEAR(stated->x, 300, 0.1);
    EXPECT_NEAR(stated->y, 600, 0.1);

    auto jfif = [](char unit, int x, int y) {
        return "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01"s + unit + char(x >> 8) + char(x & 0xFF) +
               char(y >> 8) + char(y & 0xFF) + "\x00\x00"s;
    };
    ASSERT_EQ(imageKindOf(jfif(1, 300, 300)), ImageKind::Jpeg);
    auto inches = statedResolution(jfif(1, 300, 150), ImageKind::Jpeg);
    ASSERT_TRUE(inches);
    EXPECT_EQ(inches->x, 300);
    EXPECT_EQ(inches->y, 150);
    auto centimetres = statedResolution(jfif(2, 80, 80), ImageKind::Jpeg);
    ASSERT_TRUE(centimetres);
    EXPECT_NEAR(centimetres->x, 203.2, 0.01);
    // Unit 0 is only an aspect ratio.
    EXPECT_FALSE(statedResolution(jfif(0, 1, 1), ImageKind::Jpeg));

    std::ifstream pcxFile(TARNWICK_TEST_SOURCE_DIR
                          "/tests/pelcom/data/left-half-black-16x8-203dpi.pcx",
                          std::ios::binary);
    std::string pcx(std::istreambuf_iterator<char>(pcxFile), {});
    ASSERT_EQ(imageKindOf(pcx), ImageKind::Pcx);
    auto pcxDpi = statedResolution(pcx, ImageKind::Pcx);
    ASSERT_TRUE(pcxDpi);
    EXPECT_EQ(pcxDpi->x, 203);
    std::string pcxWithout = pcx;
    pcxWithout.replace(12, 4, std::string(4, '\0'));
    EXPECT_FALSE(statedResolution(pcxWithout, ImageKind::Pcx));

    EXPECT_FALSE(imageKindOf("GIF89a"));
    EXPECT_FALSE(imageKindOf(""));
}

TEST(ImageFiles, RefusesAPictureLargerThanALabel) {
    auto path = std::filesystem::temp_directory_path() /
                ("pelcom-wide-" + std::to_string(::getpid()) + ".bmp");
    QImage image(1000, 1, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setDotsPerMeterX(394); // 10 dpi: 1000 pixels would become 20300 dots
    image.setDotsPerMeterY(394);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "BMP"));
    EXPECT_FALSE(loadImageForPrinter(path.string(), {ImageKind::Bmp}, 203));
    auto atOwnSize = loadImageForPrinter(path.string(), {ImageKind::Bmp}, 10);
    ASSERT_TRUE(atOwnSize);
    EXPECT_NEAR(atOwnSize->width, 1000, 1);
    std::filesystem::remove(path);
}

} // namespace
} // namespace pelcom
