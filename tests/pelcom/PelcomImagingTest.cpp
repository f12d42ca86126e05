// The library's picture making below its C names: halftones, the resolutions it learns and
// reads from files, and what it refuses.
#include "connection/PrinterResolution.h"
#include "imaging/Halftone.h"
#include "imaging/ImageFiles.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace pelcom {
namespace {

using namespace std::string_literals;

// Feeds small made-up pictures to the halftoning and file loading code and checks dots, sizes and
// resolutions against values worked out by hand. The halftone tests turn grey images into bitmaps
// and count or compare their dots, where a set bit is a printed dot. The resolution tests parse
// printer replies and image headers held in strings. The loading tests write BMP bytes to a
// temporary file, since loadImageForPrinter takes a path, and check the grey picture that comes
// back at a given printer resolution.
GreyImage flat(int width, int height, uint8_t value) {
    return GreyImage{width, height,
                     std::vector<uint8_t>(static_cast<std::size_t>(width * height), value)};
}

// Asks for pixels inside the width only, so the unused bits at the end of a row are never counted.
int dots(const MonoBitmap &bitmap) {
    int count = 0;
    for (int y = 0; y < bitmap.rows; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            count += bitmap.dot(x, y) ? 1 : 0;
    return count;
}

constexpr Halftone kAll[] = {Halftone::Threshold, Halftone::OrderedBayer, Halftone::FloydSteinberg,
                             Halftone::Atkinson};
// Without Threshold, for the check that the number of dots follows the grey.
constexpr Halftone kHalftones[] = {Halftone::OrderedBayer, Halftone::FloydSteinberg,
                                   Halftone::Atkinson};

TEST(Halftones, WhiteStaysWhiteAndBlackStaysBlack) {
    for (Halftone method : kAll) {
        SCOPED_TRACE(static_cast<int>(method));
        // An odd width leaves unused bits at the end of each row; they stay 0.
        MonoBitmap white = toMonochrome(flat(37, 23, 255), method);
        MonoBitmap black = toMonochrome(flat(37, 23, 0), method);
        // A row of 37 dots takes 5 bytes, so 23 rows make 115 bytes, all zero when nothing prints.
        EXPECT_EQ(white.bits, std::string(5 * 23, '\0'));
        EXPECT_EQ(dots(black), 37 * 23);
        EXPECT_EQ(black.bits.size(), 5u * 23);
        // The fifth byte holds dots 32 to 36 in its top five bits, 11111000, and the three unused
        // bits stay clear.
        EXPECT_EQ(static_cast<unsigned char>(black.bits[4]), 0xF8);
    }
}

TEST(Halftones, MidGreyPrintsAboutHalfItsDots) {
    const int area = 100 * 80;
    for (Halftone method : {Halftone::OrderedBayer, Halftone::FloydSteinberg}) {
        SCOPED_TRACE(static_cast<int>(method));
        int count = dots(toMonochrome(flat(100, 80, 128), method));
        // Of 8000 dots, 3600 to 4400 may print; the margin leaves room for 128 not being exactly
        // half and for effects at the edges.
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
    // Each row climbs from 0 at the left to 254 at the right, in steps of 2.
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
        // Compares the outer 32 columns on each side, 1024 dots apiece: greys 0 to 62 on the left,
        // 192 to 254 on the right. A lead of more than 500 dots is far beyond what the pattern of
        // a halftone could cause by chance.
        int left = 0, right = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                left += bitmap->dot(x, y) ? 1 : 0;
                right += bitmap->dot(127 - x, y) ? 1 : 0;
            }
        EXPECT_GT(left, right + 500);
    }
}

// Floyd-Steinberg runs serpentine: below a white row, which passes no error down, the second row
// is diffused from the right, as its mirror image is from the left. Atkinson runs every row from
// the left.
TEST(Halftones, ErrorDiffusionRunsTheWayEachMethodSays) {
    // Greys from 60 to 177, all between black and white, so that error is passed along the row and
    // the direction leaves its mark on the dots.
    std::vector<uint8_t> ramp;
    for (int x = 0; x < 40; ++x)
        ramp.push_back(static_cast<uint8_t>(60 + x * 3));
    // Reading a row mirrored turns the result for a mirrored picture back into the order of the
    // original, so the strings can be compared directly.
    auto rowOf = [](const MonoBitmap &bitmap, int y, bool mirrored) {
        std::string dotsOfRow;
        for (int x = 0; x < bitmap.width; ++x)
            dotsOfRow += bitmap.dot(mirrored ? bitmap.width - 1 - x : x, y) ? '#' : '.';
        return dotsOfRow;
    };
    GreyImage twoRows = flat(40, 2, 255);
    // Offset 40 is the start of the second row; the first stays white.
    std::copy(ramp.begin(), ramp.end(), twoRows.pixels.begin() + 40);
    const GreyImage oneRow{40, 1, ramp};
    // Running this row from the left is the same as running the ramp from the right, which gives
    // the expected dots without a second implementation.
    const GreyImage oneRowMirrored{40, 1, std::vector<uint8_t>(ramp.rbegin(), ramp.rend())};
    for (auto [method, fromTheRight] :
         {std::pair{Halftone::FloydSteinberg, true}, std::pair{Halftone::Atkinson, false}}) {
        SCOPED_TRACE(static_cast<int>(method));
        const std::string second = rowOf(toMonochrome(twoRows, method), 1, false);
        const std::string fromLeft = rowOf(toMonochrome(oneRow, method), 0, false);
        const std::string fromRight = rowOf(toMonochrome(oneRowMirrored, method), 0, true);
        // If both directions gave the same dots, the comparison below would pass whichever way the
        // method ran.
        ASSERT_NE(fromLeft, fromRight) << "the ramp must show the direction";
        EXPECT_EQ(second, fromTheRight ? fromRight : fromLeft);
    }
}

TEST(PrinterResolutionReply, FindsTheResolutionLine) {
    // The line must start with the word, have two spaces after it and be ended, by a bare \n as
    // well as by \r\n. An unfinished line counts as no answer, because "30" may still become
    // "300". When two lines match, the last one wins, hence 406.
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
        // Twice the value across, so that mixing up the axes shows.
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
    // BMP states whole dots per metre: 11811 * 0.0254 is 299.9994, so only a near match is
    // possible.
    EXPECT_NEAR(stated->x, 300, 0.1);
    EXPECT_NEAR(stated->y, 600, 0.1);

    // Just the start of a JPEG file, without a picture, with the densities high byte first: 300
    // becomes 01 2C. The s suffix keeps the zero bytes inside the literals, where a plain C string
    // would end.
    auto jfif = [](char unit, int x, int y) {
        return "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01"s + unit + char(x >> 8) + char(x & 0xFF) +
               char(y >> 8) + char(y & 0xFF) + "\x00\x00"s;
    };
    ASSERT_EQ(imageKindOf(jfif(1, 300, 300)), ImageKind::Jpeg);
    auto inches = statedResolution(jfif(1, 300, 150), ImageKind::Jpeg);
    ASSERT_TRUE(inches);
    EXPECT_EQ(inches->x, 300);
    EXPECT_EQ(inches->y, 150);
    // Unit 2 counts dots per centimetre: 80 * 2.54 = 203.2 dpi.
    auto centimetres = statedResolution(jfif(2, 80, 80), ImageKind::Jpeg);
    ASSERT_TRUE(centimetres);
    EXPECT_NEAR(centimetres->x, 203.2, 0.01);
    // Unit 0 is only an aspect ratio.
    EXPECT_FALSE(statedResolution(jfif(0, 1, 1), ImageKind::Jpeg));

    std::ifstream pcxFile(TARNWICK_TEST_SOURCE_DIR
                          "/tests/pelcom/data/left-half-black-16x8-203dpi.pcx",
                          std::ios::binary);
    std::string pcx(std::istreambuf_iterator<char>(pcxFile), {});
    // An unreadable file leaves the string empty, and this assertion then stops the test before
    // replace() is called with a position past the end.
    ASSERT_EQ(imageKindOf(pcx), ImageKind::Pcx);
    auto pcxDpi = statedResolution(pcx, ImageKind::Pcx);
    ASSERT_TRUE(pcxDpi);
    EXPECT_EQ(pcxDpi->x, 203);
    std::string pcxWithout = pcx;
    // Bytes 12 to 15 hold the resolution across and down, two bytes each; zero there means that
    // none is stated.
    pcxWithout.replace(12, 4, std::string(4, '\0'));
    EXPECT_FALSE(statedResolution(pcxWithout, ImageKind::Pcx));

    EXPECT_FALSE(imageKindOf("GIF89a"));
    EXPECT_FALSE(imageKindOf(""));
}

// A file in the temporary folder, removed with the object.
class TempFile {
  public:
    // The process id keeps test programs running at the same time apart; within one program each
    // live object needs its own name.
    TempFile(const std::string &name, const std::string &bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("pelcom-" + std::to_string(::getpid()) + "-" + name)) {
        // The stream is a temporary that ends with this statement, so the bytes are written out
        // and the file closed before a test opens it.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

std::string savedByQt(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return bytes.toStdString();
}

// One row of 32-bit pixels with an alpha mask (BITMAPV4HEADER), at 300 dpi; Qt writes BMP
// files without alpha.
std::string bmpWithAlpha(const std::vector<QRgb> &row) {
    // Low byte first, in as many bytes as the field has: le(32, 2) is 20 00.
    auto le = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    std::string pixels;
    for (QRgb pixel : row)
        pixels += le(pixel, 4); // B, G, R, A
    const uint32_t width = static_cast<uint32_t>(row.size());
    // The first field is the header's own length: 60 bytes of fields and masks plus 48 zeros make
    // 108. Adding or dropping a field means adjusting the zeros.
    std::string info = le(108, 4) + le(width, 4) + le(1, 4) + le(1, 2) + le(32, 2) +
                       le(3, 4) /* bit fields */ + le(static_cast<uint32_t>(pixels.size()), 4) +
                       le(11811, 4) + le(11811, 4) + le(0, 4) + le(0, 4) + le(0x00FF0000, 4) +
                       le(0x0000FF00, 4) + le(0x000000FF, 4) + le(0xFF000000, 4) +
                       le(0x73524742, 4) /* sRGB */ + std::string(48, '\0');
    // The file header takes 14 bytes, so the pixels start at 122; three pixels make a file of 134
    // bytes.
    const auto offset = static_cast<uint32_t>(14 + info.size());
    return "BM" + le(offset + static_cast<uint32_t>(pixels.size()), 4) + le(0, 4) + le(offset, 4) +
           info + pixels;
}

TEST(ImageFiles, RefusesAPictureLargerThanALabel) {
    QImage image(1000, 1, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setDotsPerMeterX(394); // 10 dpi: 1000 pixels would become 20300 dots
    image.setDotsPerMeterY(394);
    TempFile wide("wide.bmp", savedByQt(image));
    EXPECT_FALSE(loadImageForPrinter(wide.path(), {ImageKind::Bmp}, 203));
    // The same file loads at its own resolution, so the refusal above comes from the size in
    // printer dots and not from the file.
    auto atOwnSize = loadImageForPrinter(wide.path(), {ImageKind::Bmp}, 10);
    ASSERT_TRUE(atOwnSize);
    // 394 dots per metre is slightly over 10 dpi, so the width may come out one dot short.
    EXPECT_NEAR(atOwnSize->width, 1000, 1);
}

TEST(ImageFiles, ScalesEachAxisByItsOwnResolution) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setDotsPerMeterX(11811); // 300 dpi across
    image.setDotsPerMeterY(5906);  // 150 dpi down
    TempFile stretched("stretched.bmp", savedByQt(image));
    // At 300 dpi the width stays 10 and the height becomes 10 * 300 / 150 = 20; at 600 both
    // double. The stored 5906 is 150.01 dpi, which gives 19.998 rows, so the size has to be
    // rounded and not cut off.
    for (auto [printerDpi, width, height] : {std::tuple{300, 10, 20}, std::tuple{600, 20, 40}}) {
        SCOPED_TRACE(printerDpi);
        auto grey = loadImageForPrinter(stretched.path(), {ImageKind::Bmp}, printerDpi);
        ASSERT_TRUE(grey);
        EXPECT_EQ(grey->width, width);
        EXPECT_EQ(grey->height, height);
    }
}

TEST(ImageFiles, PrintsTransparentPixelsAsPaperWhateverTheirColour) {
    // Black under full transparency, opaque black, black half transparent.
    TempFile transparent("transparent.bmp", bmpWithAlpha({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255),
                                                          qRgba(0, 0, 0, 128)}));
    // Printing at the file's own 300 dpi avoids scaling, so each pixel gives exactly one grey
    // value.
    auto grey = loadImageForPrinter(transparent.path(), {ImageKind::Bmp}, 300);
    ASSERT_TRUE(grey);
    ASSERT_EQ(grey->pixels.size(), 3u);
    // The colour under the transparency is black, so ignoring alpha would give 0 here.
    EXPECT_EQ(grey->pixels[0], 255);
    EXPECT_EQ(grey->pixels[1], 0);
    // Black at alpha 128 over white paper leaves 255 - 128 = 127; the margin allows for rounding.
    EXPECT_NEAR(grey->pixels[2], 127, 2);
}

} // namespace
} // namespace pelcom
