// Labels drawn by the virtual printer: every symbology read back by zxing-cpp, the test label at
// each resolution, shapes and printer fonts against small golden pictures, the resolution the
// PNG states and the configuration label within its width.
#include "BarcodeReader.h"
#include "GoldenPicture.h"
#include "StreamText.h"
#include "drawing/LabelFiles.h"
#include "drawing/LabelRenderer.h"
#include "protocol/VirtualPrinter.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace vprinter {
namespace {

using namespace vprinter_test;

// Pictures stand in the order the labels were printed. Warnings from reading the stream and from
// drawing share one list, because render() hands the same callback to the printer and to
// renderLabel().
struct Rendered {
    std::vector<QImage> pictures;
    std::vector<std::string> warnings;
};

// Takes bytes all the way to pictures on a new printer: the stream goes in as one piece and each
// print callback draws its label at once. The copy count is ignored, so a label printed three
// times still gives one picture. The default of 300 dpi means 12 dots per mm.
Rendered render(const std::string &stream, int dpi = 300) {
    Rendered out;
    Warn warn = [&out](const std::string &text) { out.warnings.push_back(text); };
    VirtualPrinter printer(
        {"TW", dpi, "TWV0001234", "127.0.0.1"}, warn,
        [&](const Label &label, int) { out.pictures.push_back(renderLabel(label, warn)); });
    printer.receive(stream);
    printer.endConnection();
    return out;
}

// One element command and what the reader must report for it. The text can differ from the data
// sent, since check digits are added and start, stop and bracket characters are dropped on the
// way.
struct SymbolCase {
    const char *name;
    std::string element;
    const char *format;
    std::string text;
    char code128Start = 0; // checked where given
};

class VPrinterSymbols : public testing::TestWithParam<SymbolCase> {};

TEST_P(VPrinterSymbols, ReadBackAsTheirData) {
    const SymbolCase &c = GetParam();
    Rendered r = render(label(c.element));
    ASSERT_EQ(r.pictures.size(), 1u);
    // The message is evaluated only when the check fails, so front() is not reached while the list
    // is empty. The other checks written this way rely on the same thing.
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    // One bit per pixel, which is why the tests below can compare pixelIndex() with 0 for white
    // and 1 for black.
    EXPECT_EQ(r.pictures[0].format(), QImage::Format_Mono);
    auto codes = readCodes(r.pictures[0]);
    // This has to stop the test, because the checks after it index codes[0].
    ASSERT_EQ(codes.size(), 1u) << "symbols read: " << codes.size();
    EXPECT_EQ(codes[0].format, c.format);
    EXPECT_EQ(codes[0].text, c.text);
    if (c.code128Start) {
        EXPECT_EQ(codes[0].code128Start, c.code128Start);
    }
}

// The EAN and UPC rows expect one digit more than they send. For 1234567 the weights 3,1,3,1,3,1,3
// give 60, so the check digit is 0; for 123456789012 the sum is 92, so it is 8; for 12345678901 it
// is 98, so it is 2. MaxiCode reads back with the postal code before the country, the parts
// separated by 0x1d; its literal is split because a hex escape would otherwise swallow the digits
// after it. Codabar loses its A and B.
INSTANTIATE_TEST_SUITE_P(
    Codes, VPrinterSymbols,
    testing::Values(
        SymbolCase{"QrShortForm", withData("BQ10,10,0,2,M,0,4,0,", "TARNWICK QRCode Test"),
                   "QRCode", "TARNWICK QRCode Test"},
        SymbolCase{"QrModuleSize", withData("BQ10,10,5,2,H,1,9,0,", "module 9"), "QRCode",
                   "module 9"},
        SymbolCase{"Pdf417", withData("BP10,10,", "TARNWICK PDF417 Test"), "PDF417",
                   "TARNWICK PDF417 Test"},
        SymbolCase{"Aztec", withData("BA10,10,", "TARNWICK Aztec Test"), "Aztec",
                   "TARNWICK Aztec Test"},
        SymbolCase{"DataMatrix", withData("BD10,10,", "TARNWICK Test"), "DataMatrix",
                   "TARNWICK Test"},
        SymbolCase{"MaxiCode", withData("BM10,10,840,068107317,666,0,", "123456"), "MaxiCode",
                   "068107317\x1d"
                   "840\x1d"
                   "666\x1d"
                   "123456"},
        // No check character: a reader that kept one would give "1234A".
        SymbolCase{"Code39Demonstration", withData("BB10,50,A3,2,6,80,0,1,", "1234"), "Code39",
                   "1234"},
        SymbolCase{"Code39", withData("BB10,50,A,2,5,80,0,0,", "CODE-39"), "Code39", "CODE-39"},
        SymbolCase{"Gs1_128", withData("BB10,250,U,2,6,80,0,1,", "1234"), "Code128", "1234"},
        SymbolCase{"Gs1_128WithIdentifiers",
                   withData("BB10,10,U,2,6,80,0,1,", "(01)95012345678903"), "Code128",
                   "0195012345678903"},
        // libzint 2.11 cannot be told to start in code set A and chooses B for this data.
        SymbolCase{"Code128SubsetA", withData("BB10,450,Q2,2,6,80,0,1,", "A1234"), "Code128",
                   "A1234", 'B'},
        SymbolCase{"Code128", withData("BB10,10,Q,3,6,60,0,1,", "USBID:TWV0001234"), "Code128",
                   "USBID:TWV0001234"},
        SymbolCase{"Code128Turned", withData("BB200,10,Q,3,6,60,1,1,", "TURNED"), "Code128",
                   "TURNED"},
        SymbolCase{"Code128UpsideDown", withData("BB400,200,Q,3,6,60,2,0,", "UPSIDE"), "Code128",
                   "UPSIDE"},
        SymbolCase{"Ean8", withData("BB10,10,E8,3,3,80,0,1,", "1234567"), "EAN-8", "12345670"},
        SymbolCase{"Ean13", withData("BB10,10,E13,3,3,80,0,1,", "123456789012"), "EAN-13",
                   "1234567890128"},
        SymbolCase{"UpcA", withData("BB10,10,UA,3,3,80,0,1,", "12345678901"), "UPC-A",
                   "123456789012"},
        SymbolCase{"Interleaved2of5", withData("BB10,10,I,3,8,80,0,1,", "123456"), "ITF", "123456"},
        SymbolCase{"Codabar", withData("BB10,10,K,3,8,80,0,1,", "A1234B"), "Codabar", "1234"},
        SymbolCase{"Code93", withData("BB10,10,N,3,3,80,0,1,", "CODE93"), "Code93", "CODE93"}),
    [](const auto &info) { return std::string(info.param.name); });

// Counts the columns from the first to the last one holding ink, both included: ink from column 10
// to column 109 gives 100. White gaps inside count too. A blank picture gives a negative number,
// as left stays at the width and right at -1.
int inkedWidth(const QImage &picture) {
    int left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelIndex(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left + 1;
}

// Measures the symbol's width in dots instead of reading it. A width that is the same number of
// modules at each resolution, with the module size expected there, shows that the size in
// millimetres is kept when the command leaves the module to the printer.
TEST(VPrinterRender, SymbolsLeftToThePrinterHaveModulesOfAThirdMillimetre) {
    struct Case {
        const char *name;
        std::string element;
        int modulesAcross; // 0: not known here, the same at every resolution
    };
    const Case cases[] = {
        // Version 2: 25 modules.
        {"QR Code short form", withData("BQ10,10,0,2,M,0,0,0,", "TARNWICK QRCode Test"), 25},
        {"PDF417", withData("BP10,10,", "TARNWICK PDF417 Test"), 0},
        {"Aztec", withData("BA10,10,", "TARNWICK Aztec Test"), 0},
        {"DataMatrix", withData("BD10,10,", "TARNWICK Test"), 0},
    };
    // Resolution and expected module in dots. A third of a millimetre is 8 / 3 = 2.67 dots at 200
    // dpi, rounded to 3, and exactly 4 of 12 and 8 of 24 dots at the others.
    const std::pair<int, int> modules[] = {{200, 3}, {300, 4}, {600, 8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts anew for each symbol. Where the number of modules is not given, the 200 dpi
        // picture sets it and the two later ones must agree. The QR code's 25 modules have to
        // measure 75, 100 and 200 dots.
        int across = c.modulesAcross;
        for (const auto &[dpi, module] : modules) {
            SCOPED_TRACE(dpi);
            Rendered r = render(line("^W10") + line("^Q10.0,2.0") + label(c.element), dpi);
            ASSERT_EQ(r.pictures.size(), 1u);
            const int width = inkedWidth(r.pictures[0]);
            // Checked apart from the product below, because the division that fills in an unknown
            // count would hide a remainder.
            EXPECT_EQ(width % module, 0) << width;
            if (across == 0)
                across = width / module;
            EXPECT_EQ(width, across * module);
        }
    }
}

// The test label as the window lays it out at d dots per mm, its computer-font lines as graphics.
std::string testLabel(int d) {
    const std::string serial = "TWV0001234";
    // Four bytes per row and eight rows with every bit set: a solid block of 32 by 8 dots that
    // stands for a line of text.
    const std::string text(4 * 8, '\xff');
    // Positions are whole millimetres times d, so the layout keeps its proportions at each
    // resolution. The bar widths d / 4 and d / 2 come out whole only when d is a multiple of 4: at
    // 12 dots per mm the narrow bar is 3 dots, the wide one 6 and the height 60.
    return line("^Q40.0,3.0") + line("^W54") + line("^P1") + line("^C1") +
           label(withData("GW" + std::to_string(4 * d) + "," + std::to_string(5 * d) + ",4,8,",
                          text) +
                 withData("GW" + std::to_string(4 * d) + "," + std::to_string(9 * d) + ",4,8,",
                          text) +
                 withData("BB" + std::to_string(4 * d) + "," + std::to_string(13 * d) + ",Q," +
                              std::to_string(d / 4) + "," + std::to_string(d / 2) + "," +
                              std::to_string(5 * d) + ",0,1,",
                          "USBID:" + serial) +
                 line("Lo,0,0,2494," + std::to_string(4 * d)) +
                 withData("BQ" + std::to_string(54 * d) + "," + std::to_string(6 * d) +
                              ",5,2,L,1," + std::to_string(d / 2) + ",0,",
                          "http://sn.tarnwick.example/sn/?i=" + serial));
}

class VPrinterTestLabel : public testing::TestWithParam<int> {};

TEST_P(VPrinterTestLabel, ReadsTheLookupAddressAndTheSerial) {
    const int dpi = GetParam();
    // The integer division gives the 8, 12 and 24 dots per mm that go with 200, 300 and 600 dpi.
    const int d = dpi / 25;
    Rendered r = render(testLabel(d), dpi);
    ASSERT_EQ(r.pictures.size(), 1u);
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    const QImage &picture = r.pictures[0];
    // 40 mm high; wider than the 54 mm label because the QR code starts at its right edge.
    EXPECT_EQ(picture.height(), 40 * d);
    EXPECT_GT(picture.width(), 54 * d);
    // The fill bar stops at the label's edge.
    EXPECT_EQ(picture.pixelIndex(54 * d - 1, 0), 1);
    // At 200 dpi this is column 432, the first one past the label. The fill command asks for 2494
    // dots, more than the label is wide at each of the resolutions, so only clipping keeps this
    // dot white. Row 0 is used because the QR code, which does lie out here, starts 6 mm down.
    EXPECT_EQ(picture.pixelIndex(54 * d, 0), 0);

    auto codes = readCodes(picture);
    // Comparing the whole list also fails on a second QR code, not just on a wrong text.
    EXPECT_EQ(textsOf(codes, "QRCode"),
              std::vector<std::string>{"http://sn.tarnwick.example/sn/?i=TWV0001234"});
    EXPECT_EQ(textsOf(codes, "Code128"), std::vector<std::string>{"USBID:TWV0001234"});
}

INSTANTIATE_TEST_SUITE_P(Resolutions, VPrinterTestLabel, testing::Values(200, 300, 600));

TEST(VPrinterRender, GraphicsLandDotForDotAndWidenThePicture) {
    // Two rows: 1000 0001 / 0110 0000, placed past the right edge of a 1 mm label.
    Rendered r = render(line("^W1") + line("^Q1.0,0") +
                            label(withData("GW20,3,1,2,", std::string("\x81\x60", 2))),
                        200);
    ASSERT_EQ(r.pictures.size(), 1u);
    const QImage &picture = r.pictures[0];
    // The label is only 8 dots wide, so the width is the graphic's left edge at 20 plus its 8
    // dots. The height stays at 1 mm, 8 dots, because the graphic ends after row 4.
    EXPECT_EQ(picture.width(), 28);
    EXPECT_EQ(picture.height(), 8);
    std::string dots;
    for (int y = 3; y < 5; ++y)
        for (int x = 20; x < 28; ++x)
            dots += picture.pixelIndex(x, y) ? '#' : '.';
    EXPECT_EQ(dots, "#......#.##.....");
}

// Every dot of the head shows: black and white squares of 1 mm take turns along each row and
// each column, the top left one black, at every resolution.
TEST(VPrinterRender, TheTestPatternIsACheckerboardOfMillimetreSquares) {
    // The size commands come before ~T because the pattern fills the label size set at that
    // moment.
    for (int dpi : {200, 300, 600}) {
        SCOPED_TRACE(dpi);
        Rendered r = render(line("^W7") + line("^Q5.0,0") + line("~T"), dpi);
        ASSERT_EQ(r.pictures.size(), 1u);
        const QImage &picture = r.pictures[0];
        const int d = dpi / 25;
        ASSERT_EQ(picture.size(), QSize(7 * d, 5 * d));
        int wrong = 0;
        // A dot is black when its square's column and row add up to an even number. With d = 8 the
        // dot (9, 3) lies in square (1, 0), sum 1, so it must be white. Mismatches are summed so
        // that a bad picture gives one failure and not thousands.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                wrong += picture.pixelIndex(x, y) != ((x / d + y / d) % 2 == 0 ? 1 : 0);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(VPrinterRender, PictureGrowsToThreeHundredMillimetresAndNoFurther) {
    Rendered r = render(label(line("DF2390,2390,100,100")), 200);
    ASSERT_EQ(r.pictures.size(), 1u);
    // The square ends at 2390 + 100 = 2490 dots, but 300 mm at 8 dots per mm is 2400. The black
    // corner dot checked next shows that the shape is cut there and not dropped.
    EXPECT_EQ(r.pictures[0].size(), QSize(2400, 2400));
    EXPECT_EQ(r.pictures[0].pixelIndex(2399, 2399), 1);
}

// Takes the golden's name without folder or extension. The call inside must stay qualified: this
// function has the same name as the helper and hides it from an unqualified call.
void expectMatchesGolden(const QImage &picture, const QString &name) {
    vprinter_test::expectMatchesGolden(
        picture,
        QStringLiteral(TARNWICK_TEST_SOURCE_DIR "/tests/vprinter/golden/") + name + ".png");
}

TEST(VPrinterRender, ShapeLabelsMatchTheirGoldens) {
    // Sent once for both labels, since the setup stays in force after a label. At 200 dpi it gives
    // 512 by 416 dots, enough for the rectangle that ends at 500 across and 410 down.
    const std::string setup = line("^W64") + line("^Q52.0,3.0");
    Rendered r =
        render(setup +
                   label(line("DH10,10,200,5") + line("DV10,10,200,5") + line("DO10,10,5,200,200") +
                         line("DF10,260,200,150") + line("DR300,260,200,150,5,5")) +
                   label(line("DE10,10,200,100,5") + line("DQ300,10,200,100,20,20,5") +
                         line("DT50,150,200,180,150,250,5") + line("DD300,150,200,100,5")),
               200);
    ASSERT_EQ(r.pictures.size(), 2u);
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    expectMatchesGolden(r.pictures[0], "shapes-lines");
    expectMatchesGolden(r.pictures[1], "shapes-outlines");

    // Outlines lie inside their box: the ellipse's box corners stay white, its edge midpoints
    // are black, its centre white.
    const QImage &outlines = r.pictures[1];
    // The ellipse's box runs from (10, 10) to (210, 110) with a line of 5 dots, so column 110 and
    // row 60 pass through its centre. Dots 12 and 108 lie within the line, while row 111 is
    // already below the box.
    EXPECT_EQ(outlines.pixelIndex(10, 10), 0);
    EXPECT_EQ(outlines.pixelIndex(12, 60), 1);
    EXPECT_EQ(outlines.pixelIndex(110, 12), 1);
    EXPECT_EQ(outlines.pixelIndex(110, 60), 0);
    EXPECT_EQ(outlines.pixelIndex(110, 108), 1);
    EXPECT_EQ(outlines.pixelIndex(110, 111), 0);
}

TEST(VPrinterRender, TextLabelsMatchTheirGoldens) {
    std::string elements;
    int y = 10;
    // One line per font at y = 10, 60 and so on to 260, far enough apart to tell in the golden
    // which font changed.
    for (const char *font : {"A", "B", "C", "D", "E", "F"}) {
        elements += withData("TI10," + std::to_string(y) + "," + font + ",1,1,0,0,", "ABCDEFG");
        y += 50;
    }
    // The remaining lines cover unequal magnification, a quarter turn (the 1 in "1I"), font Z1 and
    // the TD and TT commands, which have shorter field lists.
    elements += withData("TI300,10,C,2,3,0,0,", "C x 2,3");
    elements += withData("TI500,100,E,1,1,0,1I,", "Degree 90");
    elements += withData("TI300,200,Z1,1,1,0,0,", "\xA8\xC8\xAC\x77\xA6\x72\xB4\xFA\xB8\xD5");
    elements += withData("TD300,250,A,", "Download Font");
    elements += withData("TT300,300,A,", "ATA TTF Test");
    Rendered r = render(line("^W80") + line("^Q44.0,3.0") + label(elements), 200);
    ASSERT_EQ(r.pictures.size(), 1u);
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    expectMatchesGolden(r.pictures[0], "text-fonts");
}

// The length of the run of black dots from (x, y) in the direction (dx, dy).
int inkRun(const QImage &picture, int x, int y, int dx, int dy) {
    // Stays 0 when the starting dot is white or outside the picture. At least one of dx and dy
    // must be nonzero, or a black start would loop forever.
    int run = 0;
    while (picture.valid(x, y) && picture.pixelIndex(x, y) == 1) {
        ++run;
        x += dx;
        y += dy;
    }
    return run;
}

TEST(VPrinterRender, RectangleDrawsItsSideAndTopBottomWidthsOnTheirOwnEdges) {
    // Left and right edges 3 dots, top and bottom 7, in the box (10, 10)-(110, 70).
    Rendered r = render(label(line("DR10,10,100,60,3,7")), 200);
    ASSERT_EQ(r.pictures.size(), 1u);
    const QImage &picture = r.pictures[0];
    // Each run starts on the outermost dot of an edge and goes inward. The box covers columns 10
    // to 109 and rows 10 to 69; starting near the middle of an edge keeps clear of the corners,
    // where the neighbouring edge would lengthen the run. The two checks at columns 9 and 110 make
    // sure nothing is drawn outside.
    EXPECT_EQ(inkRun(picture, 10, 40, 1, 0), 3) << "left";
    EXPECT_EQ(inkRun(picture, 109, 40, -1, 0), 3) << "right";
    EXPECT_EQ(inkRun(picture, 60, 10, 0, 1), 7) << "top";
    EXPECT_EQ(inkRun(picture, 60, 69, 0, -1), 7) << "bottom";
    EXPECT_EQ(picture.pixelIndex(9, 40), 0);
    EXPECT_EQ(picture.pixelIndex(110, 40), 0);
}

// The pHYs chunk of a PNG file (dots per metre across and down, unit 1 for the metre); all 0
// when the file has none.
struct PhysicalSize {
    quint32 x = 0, y = 0;
    int unit = 0;
};

PhysicalSize physicalSizeOf(const QByteArray &png) {
    // Reads four bytes, highest first, without a bounds check, so callers test the size
    // beforehand. The cast to uchar matters: 12000 is 0x2EE0, and E0 taken as a negative char
    // would set the upper bits of the result.
    auto number = [&png](qsizetype at) {
        quint32 value = 0;
        for (qsizetype i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<uchar>(png[i]);
        return value;
    };
    // Starts after the 8-byte PNG signature. A chunk is a 4-byte length, a 4-byte type, the data
    // and a 4-byte checksum, hence the step of 12 plus the length.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = number(at);
        // Nine bytes of data are two 4-byte numbers and the unit. With the 8 bytes before them the
        // chunk has to reach at + 17 for the reads below.
        if (png.mid(at + 4, 4) == "pHYs" && length == 9 && at + 17 <= png.size())
            return {number(at + 8), number(at + 12), static_cast<uchar>(png[at + 16])};
        at += 12 + qsizetype(length);
    }
    return {};
}

// The dots per metre follow from whole dots per mm, not from the inch: 200 dpi is 8 per mm, so
// 8000.
struct Resolution {
    int dpi;
    quint32 dotsPerMetre;
};

class VPrinterResolution : public testing::TestWithParam<Resolution> {};

TEST_P(VPrinterResolution, PngStatesTheDotsPerMetre) {
    const Resolution &resolution = GetParam();
    Rendered r = render(label(line("DF0,0,8,8")), resolution.dpi);
    ASSERT_EQ(r.pictures.size(), 1u);
    // encodePng() is given nothing but the picture, so the resolution has to travel inside the
    // QImage that renderLabel() returns.
    const PhysicalSize size = physicalSizeOf(encodePng(r.pictures[0]));
    EXPECT_EQ(size.x, resolution.dotsPerMetre);
    EXPECT_EQ(size.y, resolution.dotsPerMetre);
    EXPECT_EQ(size.unit, 1);
}

TEST_P(VPrinterResolution, ConfigurationLabelStaysWithinTheLabelWidth) {
    const int d = GetParam().dpi / 25;
    // The narrow label forces the configuration lines to wrap; the wide one shows that the limit
    // follows ^W.
    for (int widthMm : {60, 25}) {
        SCOPED_TRACE(std::to_string(widthMm) + " mm");
        Rendered r = render(line("^W" + std::to_string(widthMm)) + line("~V"), GetParam().dpi);
        ASSERT_EQ(r.pictures.size(), 1u);
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        const QImage &picture = r.pictures[0];
        // Stays -1 on a blank label, which then fails the lower bound below. The scan covers the
        // whole picture and not just the label, because a picture widens for anything drawn past
        // the edge.
        int rightmostInk = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelIndex(x, y) == 1)
                    rightmostInk = std::max(rightmostInk, x);
        EXPECT_LT(rightmostInk, widthMm * d);
        EXPECT_GT(rightmostInk, widthMm * d / 2); // the lines use the width
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, VPrinterResolution,
                         testing::Values(Resolution{200, 8000}, Resolution{300, 12000},
                                         Resolution{600, 24000}),
                         [](const auto &info) { return std::to_string(info.param.dpi); });

// Four elements that cannot be drawn, each for its own reason: two unknown fonts, an unknown
// symbology, and a known one with data it cannot hold. The label is still printed, only blank.
TEST(VPrinterRender, UnknownFontsAndSymbologiesAreWarnedAboutAndLeftOut) {
    Rendered r = render(label(withData("TI1,1,G,1,1,0,0,", "x") + withData("TT1,1,B,", "x") +
                              withData("BB1,1,XX,2,6,80,0,1,", "1") +
                              withData("BB1,1,E13,2,6,80,0,1,", "not digits")));
    ASSERT_EQ(r.pictures.size(), 1u);
    // Warnings come in the order of the elements, so the indices below name the element. The one
    // for the TT font is only counted.
    ASSERT_EQ(r.warnings.size(), 4u);
    EXPECT_NE(r.warnings[0].find("no font G"), std::string::npos);
    EXPECT_NE(r.warnings[2].find("no symbology XX"), std::string::npos);
    EXPECT_NE(r.warnings[3].find("not printed"), std::string::npos);
    const QImage &picture = r.pictures[0];
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(picture.pixelIndex(x, y), 0);
}

} // namespace
} // namespace vprinter
