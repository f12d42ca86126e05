// The window's print buttons through the real library to the virtual printer, and its pictures
// read back: barcodes and symbols by zxing-cpp, shapes and text against goldens, halftones by
// their dots.
#include "BarcodeReader.h"
#include "GoldenPicture.h"
#include "WindowOverVPrinter.h"

#include <algorithm>
#include <tuple>

namespace {

using namespace vprinter_test;

constexpr const char *kSerial = "E2E0004711";

bool inked(const QImage &picture, int x, int y) {
    return qGray(picture.pixel(x, y)) < 128;
}

double inkedShare(const QImage &picture, const QRect &area) {
    long long dots = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dots += inked(picture, x, y);
    return static_cast<double>(dots) / (area.width() * area.height());
}

long long differingDots(const QImage &picture, const QRect &a, const QRect &b) {
    long long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += inked(picture, a.left() + x, a.top() + y) !=
                         inked(picture, b.left() + x, b.top() + y);
    return differing;
}

} // namespace

class TestLabelPrinted : public WindowOverVPrinter, public testing::WithParamInterface<int> {};

TEST_P(TestLabelPrinted, ReadsTheLookupAddressAndUsbIdWithTheSerial) {
    ASSERT_NO_FATAL_FAILURE(startWindowOnDrawingPrinter(GetParam(), kSerial));
    const std::vector<QImage> pictures = printedBy("Btn_Test", 1);
    ASSERT_EQ(pictures.size(), 1u);
    const std::vector<ReadCode> codes = readCodes(pictures[0]);
    EXPECT_EQ(textsOf(codes, "QRCode"),
              std::vector<std::string>{"http://sn.test/sn/?i=" + std::string(kSerial)});
    EXPECT_EQ(textsOf(codes, "Code128"), std::vector<std::string>{"USBID:" + std::string(kSerial)});
}

INSTANTIATE_TEST_SUITE_P(Resolutions, TestLabelPrinted, testing::Values(200, 300, 600));

// Each demonstration label read whole, as a scanner sees it, at every resolution: its symbols
// must be large enough to find without help.
class DemonstrationPrinted : public WindowOverVPrinter, public testing::WithParamInterface<int> {};

TEST_P(DemonstrationPrinted, EverySymbolReadsItsDataFromTheWholeLabel) {
    struct Expected {
        const char *format;
        std::string text;
        const char *symbologyIdentifier;
        char code128Start = 0;
    };
    struct Case {
        const char *button;
        std::vector<Expected> codes;
    };
    const Case cases[] = {
        {"Btn_QRCode", {{"QRCode", "TARNWICK QRCode Test", "]Q1"}}},
        {"Btn_PDF417", {{"PDF417", "TARNWICK PDF417 Test", "]L2"}}},
        {"Btn_Aztec", {{"Aztec", "TARNWICK Aztec Test", "]z0"}}},
        {"Btn_DataMatrix", {{"DataMatrix", "TARNWICK Test", "]d1"}}},
        // The structured carrier message comes first: postal code, country, service.
        {"Btn_Maxicode",
         {{"MaxiCode",
           "068107317\x1d"
           "840\x1d"
           "666\x1d"
           "123456",
           "]U1"}}},
        // Code 39 carries no check character; EAN-128 shows its leading FNC1 in "]C1". Subset A
        // starts in code set B: libzint 2.11 chooses the start itself.
        {"Btn_PrintCode39",
         {{"Code128", "1234", "]C1", 'C'},
          {"Code39", "1234", "]A0"},
          {"Code128", "A1234", "]C0", 'B'}}},
    };
    ASSERT_NO_FATAL_FAILURE(startWindowOnDrawingPrinter(GetParam(), kSerial));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        const std::vector<QImage> pictures = printedBy(c.button, 1);
        ASSERT_EQ(pictures.size(), 1u);
        std::vector<ReadCode> codes = readCodes(pictures[0]);
        ASSERT_EQ(codes.size(), c.codes.size());
        std::sort(codes.begin(), codes.end(), [](const ReadCode &a, const ReadCode &b) {
            return std::tie(a.text, a.format) < std::tie(b.text, b.format);
        });
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const Expected &expected = c.codes[i];
            SCOPED_TRACE(expected.text);
            EXPECT_EQ(codes[i].format, expected.format);
            EXPECT_EQ(codes[i].text, expected.text);
            EXPECT_EQ(codes[i].symbologyIdentifier, expected.symbologyIdentifier);
            EXPECT_EQ(codes[i].code128Start, expected.code128Start);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, DemonstrationPrinted, testing::Values(200, 300, 600));

TEST_F(WindowOverVPrinter, ShapeAndTextDemonstrationsMatchTheirGoldens) {
    struct Case {
        const char *button;
        std::vector<const char *> goldens; // one for each label, in print order
    };
    const Case cases[] = {
        {"Btn_PrintShape", {"shapes-lines", "shapes-outlines"}},
        {"Btn_PrintText", {"text-computer-fonts"}},
    };
    // 200 dpi keeps the goldens small.
    ASSERT_NO_FATAL_FAILURE(startWindowOnDrawingPrinter(200, kSerial));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        const std::vector<QImage> pictures = printedBy(c.button, c.goldens.size());
        ASSERT_EQ(pictures.size(), c.goldens.size());
        for (std::size_t i = 0; i < pictures.size(); ++i)
            expectMatchesGolden(pictures[i],
                                QStringLiteral(TARNWICK_TEST_SOURCE_DIR "/tests/e2e/golden/") +
                                    c.goldens[i] + ".png");
    }
}

TEST_F(WindowOverVPrinter, HalftoneDemonstrationDrawsOneImageThreeWays) {
    // Stating the printer's own resolution, the image lands dot for dot.
    constexpr int kDpi = 300;
    constexpr int kSide = 120;
    auto imageFile = [this](const QString &name, auto greyAt) {
        QImage image(kSide, kSide, QImage::Format_Grayscale8);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                image.scanLine(y)[x] = static_cast<uchar>(greyAt(x, y));
        image.setDotsPerMeterX(qRound(kDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kDpi / 0.0254));
        const QString path = work.filePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    };
    // Where the window puts the three variants: ordered, Floyd-Steinberg, Atkinson.
    const QRect variants[] = {QRect(10, 10, kSide, kSide), QRect(160, 10, kSide, kSide),
                              QRect(310, 10, kSide, kSide)};
    ASSERT_NO_FATAL_FAILURE(startWindowOnDrawingPrinter(kDpi, kSerial));

    // Dark on the left, light on the right.
    platform.dialogs->files.push_back(
        imageFile("ramp.bmp", [](int x, int) { return x * 255 / (kSide - 1); }));
    std::vector<QImage> pictures = printedBy("Btn_PrintHalftoneImg", 1);
    ASSERT_EQ(pictures.size(), 1u);
    const QImage &ramp = pictures[0];
    for (const QRect &area : variants) {
        const QRect left(area.left(), area.top(), kSide / 4, kSide);
        const QRect right(area.right() - kSide / 4 + 1, area.top(), kSide / 4, kSide);
        EXPECT_GT(inkedShare(ramp, left), 0.7) << area.left();
        EXPECT_LT(inkedShare(ramp, right), 0.3) << area.left();
    }
    const long long area = kSide * kSide;
    EXPECT_GT(differingDots(ramp, variants[0], variants[1]), area / 10);
    EXPECT_GT(differingDots(ramp, variants[1], variants[2]), area / 10);
    EXPECT_GT(differingDots(ramp, variants[0], variants[2]), area / 10);

    platform.dialogs->files.push_back(imageFile("grey.bmp", [](int, int) { return 128; }));
    pictures = printedBy("Btn_PrintHalftoneImg", 1);
    ASSERT_EQ(pictures.size(), 1u);
    const double errorDiffused = inkedShare(pictures[0], variants[1]);
    EXPECT_GT(errorDiffused, 0.45);
    EXPECT_LT(errorDiffused, 0.55);
}
