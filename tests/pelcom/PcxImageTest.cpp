// The library's own PCX reader: every depth it reads, line padding, runs across and beyond
// lines, and the malformed files it refuses without reading past what it was given.
#include "imaging/PcxImage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pelcom {
namespace {

using namespace std::string_literals;

struct PcxFile {
    int bitsPerPixel = 1;
    int planes = 1;
    int width = 8;
    int height = 1;
    int bytesPerLine = 1;
    std::string data{};
    std::string tail{}; // after the picture data
    int xMin = 0;
    int encoding = 1;
};

std::string le16(int value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Colour n of the header's 16.
QRgb headerColour(int n) {
    return qRgb(n * 16, 255 - n * 16, n);
}

std::string bytesOf(const PcxFile &file) {
    std::string header = "\x0A\x05"s + static_cast<char>(file.encoding) +
                         static_cast<char>(file.bitsPerPixel) + le16(file.xMin) + le16(0) +
                         le16(file.xMin + file.width - 1) + le16(file.height - 1) + le16(203) +
                         le16(203);
    for (int n = 0; n < 16; ++n) {
        QRgb colour = headerColour(n);
        header += {static_cast<char>(qRed(colour)), static_cast<char>(qGreen(colour)),
                   static_cast<char>(qBlue(colour))};
    }
    header += '\0';
    header += static_cast<char>(file.planes);
    header += le16(file.bytesPerLine) + le16(1);
    header.resize(128, '\0');
    return header + file.data + file.tail;
}

// Each byte on its own: one of the run marker's range goes as a run of one.
std::string literal(const std::vector<int> &values) {
    std::string encoded;
    for (int value : values) {
        if (value >= 0xC0)
            encoded += '\xC1';
        encoded += static_cast<char>(value);
    }
    return encoded;
}

std::string run(int count, int value) {
    return {static_cast<char>(0xC0 | count), static_cast<char>(value)};
}

std::string endPalette() {
    std::string palette = "\x0C";
    for (int n = 0; n < 256; ++n)
        palette += {static_cast<char>(n), static_cast<char>(255 - n), static_cast<char>(n / 2)};
    return palette;
}
QRgb endColour(int n) {
    return qRgb(n, 255 - n, n / 2);
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

struct PcxCase {
    const char *name;
    PcxFile file;
    std::optional<std::vector<QRgb>> pixels; // rows top to bottom; nothing when refused
};

TEST(PcxImage, ReadsEachDepthAndRefusesMalformedFiles) {
    using Pixels = std::vector<QRgb>;
    const PcxCase cases[] = {
        {"1 bit, odd width, lines padded: the padding bits are no pixels",
         {.width = 10, .height = 2, .bytesPerLine = 2, .data = literal({0xFF, 0xC0, 0x55, 0x7F})},
         Pixels{kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite,
                kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}},
        {"1 bit in 4 planes: plane n is bit n of the header's colour",
         {.planes = 4,
          .width = 2,
          .bytesPerLine = 2,
          .data = literal({0x80, 0, 0x40, 0, 0x80, 0, 0x40, 0})},
         Pixels{headerColour(5), headerColour(10)}},
        {"4 bits packed in one plane",
         {.bitsPerPixel = 4, .width = 3, .bytesPerLine = 2, .data = literal({0x1F, 0x70})},
         Pixels{headerColour(1), headerColour(15), headerColour(7)}},
        {"8 bits with the 256 colours after the picture",
         {.bitsPerPixel = 8,
          .width = 2,
          .height = 2,
          .bytesPerLine = 2,
          .data = literal({0, 200, 255, 1}),
          .tail = endPalette()},
         Pixels{endColour(0), endColour(200), endColour(255), endColour(1)}},
        {"8 bits without a palette are grey",
         {.bitsPerPixel = 8, .width = 2, .bytesPerLine = 2, .data = literal({10, 250})},
         Pixels{qRgb(10, 10, 10), qRgb(250, 250, 250)}},
        {"24 bits in 3 planes, lines padded",
         {.bitsPerPixel = 8,
          .planes = 3,
          .width = 3,
          .height = 2,
          .bytesPerLine = 4,
          .data = literal({255, 0,  0,  9, 0,  255, 0,  9, 0,  0,  255, 9, //
                           10,  20, 30, 9, 40, 50,  60, 9, 70, 80, 90,  9})},
         Pixels{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(10, 40, 70),
                qRgb(20, 50, 80), qRgb(30, 60, 90)}},
        {"32 bits in 4 planes keep their transparency",
         {.bitsPerPixel = 8,
          .planes = 4,
          .width = 1,
          .bytesPerLine = 2,
          .data = literal({1, 0, 2, 0, 3, 0, 0, 0})},
         Pixels{qRgba(1, 2, 3, 0)}},
        {"a run goes on into the next line",
         {.height = 3, .data = run(2, 0x00) + literal({0xF0})},
         Pixels{kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack,
                kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack,
                kWhite, kWhite, kWhite, kWhite, kBlack, kBlack, kBlack, kBlack}},
        {"a run longer than the rest of the picture is cut at its end",
         {.data = run(63, 0x0F)},
         Pixels{kBlack, kBlack, kBlack, kBlack, kWhite, kWhite, kWhite, kWhite}},
        {"cut short in the last line",
         {.width = 16, .height = 2, .bytesPerLine = 2, .data = literal({1, 2, 3})},
         std::nullopt},
        {"a run without its value at the end", {.data = "\xC1"s}, std::nullopt},
        {"a line shorter than its pixels",
         {.width = 17, .bytesPerLine = 2, .data = literal({0, 0})},
         std::nullopt},
        {"wider than the reader takes",
         {.width = 16385, .bytesPerLine = 2049, .data = run(63, 0)},
         std::nullopt},
        {"right edge left of the left one",
         {.width = 0, .data = literal({0}), .xMin = 5},
         std::nullopt},
        {"2 bits per pixel",
         {.bitsPerPixel = 2, .bytesPerLine = 2, .data = literal({0, 0})},
         std::nullopt},
        {"8 bits in 2 planes",
         {.bitsPerPixel = 8, .planes = 2, .width = 1, .data = literal({0, 0})},
         std::nullopt},
        {"not run-length encoded", {.data = literal({0}), .encoding = 0}, std::nullopt},
        {"a huge picture claimed over a few bytes",
         {.bitsPerPixel = 8,
          .width = 16000,
          .height = 16000,
          .bytesPerLine = 16000,
          .data = std::string(100, '\x01')},
         std::nullopt},
    };
    for (const PcxCase &pcxCase : cases) {
        SCOPED_TRACE(pcxCase.name);
        std::string bytes = bytesOf(pcxCase.file);
        QImage image = decodePcx(bytes);
        if (!pcxCase.pixels) {
            EXPECT_TRUE(image.isNull());
            continue;
        }
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.width(), pcxCase.file.width);
        ASSERT_EQ(image.height(), pcxCase.file.height);
        Pixels decoded;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                decoded.push_back(image.pixel(x, y));
        EXPECT_EQ(decoded, *pcxCase.pixels);
        EXPECT_EQ(pcxPictureSize(bytes), QSize(pcxCase.file.width, pcxCase.file.height));
    }
}

} // namespace
} // namespace pelcom
