// Every label element operation through the library's C names: the bytes on the wire, what is
// refused, and the pictures made from files and fonts.
#include "ElementWire.h"
#include "TestIo.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace pelcom_test {
namespace {

using namespace std::string_literals;

// One row of the operation table. The expected bytes are a std::string rather than a C string so
// that a zero byte inside a payload takes part in the comparison.
struct WireCase {
    const char *name;
    std::function<int32_t()> operation;
    std::string expected;
};

class PelcomElements : public ElementWire {
  protected:
    // A picture saved by Qt; its resolution is written into the file.
    std::string savedImage(const std::string &name, const QImage &image, const char *format) {
        // The file goes into the fixture's folder, under the name the test gives. Two pictures in
        // one test therefore need different names.
        std::string path = file(name).string();
        // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that yields a
        // value. A failed save is reported here and the path is still handed back.
        EXPECT_TRUE(image.save(QString::fromStdString(path), format));
        return path;
    }
    static QImage filled(int width, int height, QColor colour, double dpi) {
        // The pixels of a new QImage are uninitialised until fill runs, and this format has no
        // alpha channel, so the colour reaches the saved file opaque.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        // Qt keeps the resolution as whole dots per metre, so dpi is divided by 0.0254 and
        // rounded: 203 dpi becomes 7992, and 101.5 dpi becomes 3996. Read back, the value is a
        // hair off the one asked for.
        image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
        return image;
    }
    static std::string pcxFixture() {
        // The two pieces join at compile time, so the macro has to expand to a string literal.
        return TARNWICK_TEST_SOURCE_DIR "/tests/pelcom/data/left-half-black-16x8-203dpi.pcx";
    }
};

TEST_F(PelcomElements, EachOperationSendsItsCommand) {
    // The number before the colon counts payload bytes, and the closing CR LF is not part of it:
    // "Hi,\r\n" counts as 5 and is followed by another CR LF. PDF417, Aztec and DataMatrix put the
    // count in third place, straight from the caller. For the full QR call the count moves: the
    // arguments end 8, 4, 3 but the wire has 8,3,4, with the length last. The expected text
    // holding a zero byte needs its s suffix, or it would end at that byte.
    const WireCase cases[] = {
        {"printer font, every field",
         [] { return InternalFont_TextOut("A", 10, 20, 2, 3, 0, "1I", "Hi,\r\n"); },
         "TI10,20,A,2,3,0,1I,5:Hi,\r\n\r\n"},
        {"printer font, short form, Big5 bytes as given",
         [] { return InternalFont_TextOut_S("Z1", -5, 7, "\xA4\xA4\xA4\xE5"); },
         "TI-5,7,Z1,1,1,0,0,4:\xA4\xA4\xA4\xE5\r\n"},
        {"downloaded font", [] { return DownloadFont_TextOut_S("F1", 1, 2, "ab"); },
         "TD1,2,F1,2:ab\r\n"},
        {"printer TrueType font, empty text", [] { return TrueTypeFont_TextOut_S("T", 3, 4, ""); },
         "TT3,4,T,0:\r\n"},
        {"barcode", [] { return Bar("A3", 10, 20, 2, 5, 60, 1, 0, "12345"); },
         "BB10,20,A3,2,5,60,1,0,5:12345\r\n"},
        {"barcode, values passed through", [] { return Bar("Q", -1, 0, 0, -3, 99999, 7, 2, "x"); },
         "BB-1,0,Q,0,-3,99999,7,2,1:x\r\n"},
        {"barcode, short form", [] { return Bar_S("Q2", 1, 2, "AB"); },
         "BB1,2,Q2,2,6,80,0,1,2:AB\r\n"},
        {"QR code with a zero byte",
         [] { return Bar_QRcode(5, 6, 0, 2, "H", 0, 8, 4, 3, "ab\0c"); },
         "BQ5,6,0,2,H,0,8,3,4:ab\0c\r\n"s},
        {"QR code, short form", [] { return Bar_QRcode_S(5, 6, 3, "xyz"); },
         "BQ5,6,0,2,M,0,0,0,3:xyz\r\n"},
        {"QR code, count shorter than the text", [] { return Bar_QRcode_S(1, 1, 2, "xyz"); },
         "BQ1,1,0,2,M,0,0,0,2:xy\r\n"},
        {"PDF417 with CR LF in the data", [] { return Bar_PDF417_S(7, 8, 4, "a\r\nb"); },
         "BP7,8,4:a\r\nb\r\n"},
        {"Aztec", [] { return Bar_Aztec_S(0, 0, 1, "Z"); }, "BA0,0,1:Z\r\n"},
        {"DataMatrix, no data", [] { return Bar_DataMatrix_S(9, 9, 0, nullptr); }, "BD9,9,0:\r\n"},
        {"MaxiCode", [] { return Bar_Maxicode_S(10, 10, "840", "068107317", "666", 0, "123456"); },
         "BM10,10,840,068107317,666,0,6:123456\r\n"},
        {"horizontal line", [] { return DrawHorLine(1, 2, 300, 4); }, "DH1,2,300,4\r\n"},
        {"vertical line", [] { return DrawVerLine(1, 2, 300, 4); }, "DV1,2,300,4\r\n"},
        {"oblique line", [] { return DrawOblique(1, 2, 3, 400, 500); }, "DO1,2,3,400,500\r\n"},
        {"filled box, negative size", [] { return FillRec(10, 20, -30, 40); },
         "DF10,20,-30,40\r\n"},
        {"box outline", [] { return DrawRec(10, 20, 30, 40, 2, 3); }, "DR10,20,30,40,2,3\r\n"},
        {"ellipse", [] { return DrawEllipse(10, 20, 30, 40, 2); }, "DE10,20,30,40,2\r\n"},
        {"rounded box", [] { return DrawRoundRec(10, 20, 30, 40, 5, 6, 2); },
         "DQ10,20,30,40,5,6,2\r\n"},
        {"triangle", [] { return DrawTriangle(1, 2, 3, 4, 5, 6, 7); }, "DT1,2,3,4,5,6,7\r\n"},
        {"diamond", [] { return DrawDiamond(10, 20, 30, 40, 2); }, "DD10,20,30,40,2\r\n"},
        {"largest and smallest integers", [] { return DrawHorLine(INT32_MIN, INT32_MAX, 0, -1); },
         "DH-2147483648,2147483647,0,-1\r\n"},
    };
    for (const WireCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at the failure value, so the check for 1 below passes only if the call's own
        // result arrived.
        int32_t result = 0;
        // The comparison has to come before the check of result, because sent runs the operation
        // and fills result on the way.
        EXPECT_EQ(sent(c.operation, result), c.expected);
        EXPECT_EQ(result, 1);
    }
}

TEST_F(PelcomElements, RefusesWhatCouldNotBeReadBackAndSendsNothing) {
    // A readable picture, so that the image cases below are refused for their name or variant and
    // not for the file.
    std::string image = savedImage("black.bmp", filled(8, 2, Qt::black, 203), "BMP");
    // Most rows spoil one argument of a call that would otherwise go through. Separators and
    // control bytes are refused in the fields before the payload, where they would shift or end a
    // field. The payload may hold them, as "Hi,\r\n" is sent unchanged in the table of accepted
    // calls. Halftone variants 0 and 4 sit just outside the range 1 to 3.
    const std::pair<const char *, std::function<int32_t()>> cases[] = {
        {"empty font", [] { return InternalFont_TextOut_S("", 1, 1, "x"); }},
        {"comma in the font", [] { return InternalFont_TextOut_S("A,B", 1, 1, "x"); }},
        {"colon in the font", [] { return DownloadFont_TextOut_S(":", 1, 1, "x"); }},
        {"no direction", [] { return InternalFont_TextOut("A", 1, 1, 1, 1, 0, nullptr, "x"); }},
        {"CR in the direction",
         [] { return InternalFont_TextOut("A", 1, 1, 1, 1, 0, "0\r", "x"); }},
        {"control byte in the font", [] { return TrueTypeFont_TextOut_S("A\x1F", 1, 1, "x"); }},
        {"no text", [] { return InternalFont_TextOut_S("A", 1, 1, nullptr); }},
        {"LF in the symbology", [] { return Bar("A\n", 1, 1, 2, 6, 80, 0, 1, "1"); }},
        {"no symbology", [] { return Bar_S(nullptr, 1, 1, "1"); }},
        {"empty QR level", [] { return Bar_QRcode(1, 1, 0, 2, "", 0, 4, 1, 0, "x"); }},
        {"negative data length", [] { return Bar_QRcode_S(1, 1, -1, "x"); }},
        {"bytes counted but none given", [] { return Bar_PDF417_S(1, 1, 3, nullptr); }},
        {"comma in the postal code",
         [] { return Bar_Maxicode_S(1, 1, "840", "1,2", "666", 0, "x"); }},
        {"empty graphic name for a BMP", [&] { return intloadimage(image.c_str(), "", "bmp"); }},
        {"comma in a graphic name", [&] { return downloadimage(image.c_str(), 0, "a,b"); }},
        {"empty graphic name for text",
         [] { return ecTextDownLoad(24, "Liberation Sans", "x", 0, 400, 0, ""); }},
        {"halftone variant 0", [&] { return putimage_Halftone(1, 1, image.c_str(), 0, 0); }},
        {"halftone variant 4", [&] { return putimage_Halftone(1, 1, image.c_str(), 0, 4); }},
        {"text height 0", [] { return ecTextOut(1, 1, 0, "Liberation Sans", "x"); }},
    };
    for (const auto &[name, operation] : cases) {
        SCOPED_TRACE(name);
        // Starts at a value that is neither success nor failure, so the 0 expected below has to
        // come from the call.
        int32_t result = -1;
        // An empty string means that not even the start of a command went out before the refusal.
        EXPECT_EQ(sent(operation, result), "");
        EXPECT_EQ(result, 0);
    }
}

TEST_F(PelcomElements, FailsWithoutAConnection) {
    // The file is valid and the arguments below are ordinary ones, which leaves the missing
    // connection as the reason for the failures.
    std::string image = savedImage("black.bmp", filled(8, 2, Qt::black, 203), "BMP");
    // These calls go straight to the library instead of through sent, and the test opens no
    // connection of its own.
    EXPECT_EQ(DrawHorLine(1, 2, 3, 4), 0);
    EXPECT_EQ(Bar_S("A", 1, 1, "1"), 0);
    EXPECT_EQ(putimage(0, 0, image.c_str(), 0), 0);
    EXPECT_EQ(ecTextOut(0, 0, 24, "Liberation Sans", "x"), 0);
}

TEST_F(PelcomElements, AnImageThatCannotBeReadSendsNothing) {
    // This picture and the JPEG are intact. They fail below because the format named in the call
    // is not the one in the file.
    std::string bmp = savedImage("black.bmp", filled(8, 2, Qt::black, 203), "BMP");
    std::string jpeg = savedImage("black.jpg", filled(8, 2, Qt::black, 203), "JPEG");
    auto write = [&](const std::string &name, const std::string &bytes) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is returned. Binary mode keeps the bytes as given.
        std::ofstream(file(name), std::ios::binary) << bytes;
        return file(name).string();
    };
    std::string text = write("notes.bmp", "not a picture at all");
    // Six bytes, far short of the 14 in a BMP file header. Without the s suffix the text would end
    // at the first zero and leave three.
    std::string cutBmp = write("cut.bmp", "BM\x36\x00\x00\x00"s);
    // Four plausible bytes and 124 of 0xFF make 128, the full length of a PCX header. The file is
    // thus refused for what its header says and not for being too short to hold one.
    std::string badPcx = write("bad.pcx", "\x0A\x05\x01\x08"s + std::string(124, '\xFF'));
    std::string missing = file("missing.bmp").string();
    std::string folder = directory.string();
    // Rows of three kinds: nothing readable at the path, contents that do not decode, and a sound
    // file of the wrong format. The last row shows that downloadimage does not take PCX, though
    // putimage and intloadimage accept the same file in another test.
    const std::pair<const char *, std::function<int32_t()>> cases[] = {
        {"missing file", [&] { return putimage(0, 0, missing.c_str(), 0); }},
        {"no file name", [] { return putimage(0, 0, nullptr, 0); }},
        {"a folder", [&] { return putimage_Halftone(0, 0, folder.c_str(), 0, 2); }},
        {"text, not a picture", [&] { return putimage(0, 0, text.c_str(), 0); }},
        {"BMP cut short", [&] { return putimage(0, 0, cutBmp.c_str(), 0); }},
        {"PCX with a broken header", [&] { return putimage(0, 0, badPcx.c_str(), 0); }},
        {"PCX stored as BMP", [&] { return intloadimage(pcxFixture().c_str(), "g", "bmp"); }},
        {"BMP stored as PCX", [&] { return intloadimage(bmp.c_str(), "g", "pcx"); }},
        {"JPEG stored as PCX", [&] { return intloadimage(jpeg.c_str(), "g", "pcx"); }},
        {"PCX downloaded", [&] { return downloadimage(pcxFixture().c_str(), 0, "g"); }},
    };
    for (const auto &[name, operation] : cases) {
        SCOPED_TRACE(name);
        int32_t result = -1;
        int error = 0;
        // The wrapper copies errno straight after the operation. Read after sent returns, it could
        // already have been changed by the socket work that collects the bytes.
        auto failing = [&] {
            int32_t r = operation();
            error = errno;
            return r;
        };
        EXPECT_EQ(sent(failing, result), "");
        EXPECT_EQ(result, 0);
        // The window tells a bad file from a printer that took nothing.
        EXPECT_EQ(error, ENODATA);
    }
}

TEST_F(PelcomElements, StoresAndPrintsBmpPcxAndJpegFiles) {
    // Left half black, right half white, 12 by 3 at the printer's own 203 dpi.
    QImage halves = filled(12, 3, Qt::white, 203);
    // Columns 0 to 5 turn black in the three rows; columns 6 to 11 keep the white fill.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            halves.setPixelColor(x, y, Qt::black);
    std::string bmp = savedImage("halves.bmp", halves, "BMP");
    int32_t result = 0;

    // The head gives bytes per row, rows and total bytes. Twelve dots need 2 bytes, so 3 rows make
    // 6. The leftmost dot is the highest bit and black is 1: six black dots give 11111100, which
    // is FC, and the white half gives 00. The four unused bits stay 0. The upper-case "BMP" is
    // accepted as well as the lower-case form.
    std::string stored = sent([&] { return intloadimage(bmp.c_str(), "LOGO", "BMP"); }, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(stored, "GSLOGO,2,3,6:\xFC\x00\xFC\x00\xFC\x00\r\n"s);

    // The same rows as the stored graphic, with a position in place of the name. A negative
    // position passes through, and the last argument, 7, leaves no trace in the output.
    std::string printed = sent([&] { return putimage(-4, 9, bmp.c_str(), 7); }, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(printed, "GW-4,9,2,3,6:\xFC\x00\xFC\x00\xFC\x00\r\n"s);

    std::string pcx = sent([&] { return intloadimage(pcxFixture().c_str(), "P", "pcx"); }, result);
    EXPECT_EQ(result, 1);
    std::string pcxRows;
    // Sixteen dots make two bytes: the black half is FF and the white half 00. The s suffix keeps
    // the zero byte, without which a row would be one byte long.
    for (int row = 0; row < 8; ++row)
        pcxRows += "\xFF\x00"s;
    EXPECT_EQ(pcx, "GSP,2,8,16:" + pcxRows + "\r\n");
    EXPECT_EQ(sent([&] { return putimage(1, 2, pcxFixture().c_str(), 0); }, result),
              "GW1,2,2,8,16:" + pcxRows + "\r\n");

    // Mid grey halftoned by error diffusion: about half the dots.
    std::string grey = savedImage("grey.jpg", filled(64, 64, QColor(128, 128, 128), 203), "JPEG");
    // A JPEG cannot be compared byte for byte, because its decoded greys may vary slightly. The
    // head, the size and the number of dots are checked instead.
    auto graphic = parseGraphic(sent([&] { return downloadimage(grey.c_str(), 0, "G"); }, result));
    EXPECT_EQ(result, 1);
    // Stops here if the bytes did not parse, since the lines below dereference the optional.
    ASSERT_TRUE(graphic);
    EXPECT_EQ(graphic->head, "GSG");
    EXPECT_EQ(graphic->bytesPerRow, 8);
    EXPECT_EQ(graphic->rows, 64);
    // Of 4096 dots 2048 are expected, with 204 either way allowed.
    EXPECT_NEAR(graphic->dotCount(), 64 * 64 / 2, 64 * 64 / 20);
}

TEST_F(PelcomElements, ScalesByTheStatedResolutionBeforeHalftoning) {
    // 10 by 4 pixels at half the printer's resolution become 20 by 8 dots.
    std::string half = savedImage("half.bmp", filled(10, 4, Qt::black, 101.5), "BMP");
    int32_t result = 0;
    // The three accepted variants must agree here, because solid black leaves a halftone nothing
    // to decide.
    for (int variant : {1, 2, 3}) {
        SCOPED_TRACE(variant);
        auto graphic = parseGraphic(
            sent([&] { return putimage_Halftone(3, 4, half.c_str(), 0, variant); }, result));
        EXPECT_EQ(result, 1);
        ASSERT_TRUE(graphic);
        EXPECT_EQ(graphic->head, "GW3,4");
        // Twenty dots round up to 3 bytes, which have room for 24.
        EXPECT_EQ(graphic->bytesPerRow, 3);
        EXPECT_EQ(graphic->rows, 8);
        // The 160 dots are the whole scaled area. A white gap left by scaling, or ink in the four
        // spare bits of a row, would change the count.
        EXPECT_EQ(graphic->dotCount(), 20 * 8);
    }
}

TEST_F(PelcomElements, LearnsThePrinterResolutionFromItsConfigurationReply) {
    std::string image = savedImage("at203.bmp", filled(10, 4, Qt::black, 203), "BMP");
    // The test runs its own server instead of using sent, because the configuration reply and the
    // print that depends on it have to share one connection.
    LoopbackServer server;
    ASSERT_GT(OpenNet("127.0.0.1", server.port().c_str()), 0);
    ASSERT_TRUE(server.accept());
    // A failed ASSERT in here leaves the lambda, not the test, so the checks after a call still
    // run.
    auto replyWithResolution = [&](int dpi) {
        ASSERT_GT(sendcommand("^XGET,CONFIG"), 0);
        // The command has 12 characters and its CR LF makes 14. They are taken off the connection
        // so that the next read starts at the graphic.
        readExactly(server.connection(), 14);
        // Split inside the line: the reply is gathered across reads.
        ASSERT_TRUE(writeAll(server.connection(), "TW-6024 V1.06 build 2026\r\nResolution  " +
                                                      std::to_string(dpi).substr(0, 1)));
        char buffer[64];
        // This read has to happen before the second part is written. Otherwise both parts could
        // arrive together and the split number would go untested: 406 is sent as "4" and then "06
        // dpi".
        ASSERT_GT(RcvBuf(buffer, sizeof buffer), 0);
        ASSERT_TRUE(writeAll(server.connection(),
                             std::to_string(dpi).substr(1) + " dpi\r\nIP  127.0.0.1 static\r\n"));
        // The rest may take a moment to cross loopback; read as the window does, until it ends.
        std::string rest;
        // Bounds the wait, so that a lost reply fails the test instead of hanging it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!rest.ends_with("static\r\n") && std::chrono::steady_clock::now() < deadline) {
            int32_t count = RcvBuf(buffer, sizeof buffer);
            // A negative count is raised to 0 first. Cast directly to size_t it would become a
            // huge length.
            rest.append(buffer, static_cast<std::size_t>(std::max(count, 0)));
        }
        // Tells a complete reply from a loop that ran out of time, and shows what did arrive.
        ASSERT_TRUE(rest.ends_with("static\r\n")) << rest;
    };
    auto printedWidthAndRows = [&] {
        EXPECT_EQ(putimage(0, 0, image.c_str(), 0), 1);
        std::string header;
        // Read one byte at a time, so that the loop stops right after the colon and leaves the
        // binary rows on the connection.
        while (!header.ends_with(":")) {
            std::string next = readExactly(server.connection(), 1);
            // An empty read means no more bytes came. Without this exit the loop would go on
            // waiting for a colon.
            if (next.empty())
                break;
            header += next;
        }
        int width = 0, rows = 0, count = 0;
        // Three conversions are needed, and the fixed "GW0,0," must match as well, so a different
        // command or position is reported with its header.
        EXPECT_EQ(std::sscanf(header.c_str(), "GW0,0,%d,%d,%d:", &width, &rows, &count), 3)
            << header;
        // Takes the rows and the closing CR LF, so that the next call to this lambda starts at a
        // fresh command.
        EXPECT_EQ(readExactly(server.connection(), static_cast<std::size_t>(count) + 2).size(),
                  static_cast<std::size_t>(count) + 2);
        return std::pair<int, int>{width, rows};
    };
    replyWithResolution(406);
    // The picture states 203 dpi, so at 406 its 10 by 4 pixels double to 20 by 8 dots, and 20 dots
    // take 3 bytes.
    EXPECT_EQ(printedWidthAndRows(), (std::pair<int, int>{3, 8}));
    // Later replies win, for the rest of the process.
    replyWithResolution(203);
    // Back at 203 the picture keeps its 10 by 4 dots, which is 2 bytes and 4 rows. Ending on 203
    // also matters to tests that run later in this process and expect that resolution.
    EXPECT_EQ(printedWidthAndRows(), (std::pair<int, int>{2, 4}));
}

// Rows inked from the picture's first inked column to its last. The stems and letters of "mmmm"
// leave gaps in every row, so only a line drawn through the text fills one.
std::vector<int> rowsCrossedByALine(const WireGraphic &graphic) {
    // Both start beyond the opposite edge, so a picture without ink ends with last below first.
    int first = graphic.bytesPerRow * 8, last = -1;
    for (int y = 0; y < graphic.rows; ++y)
        for (int x = 0; x < graphic.bytesPerRow * 8; ++x)
            if (graphic.dot(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    std::vector<int> rows;
    for (int y = 0; y < graphic.rows; ++y) {
        // Walks right from the first inked column and stops at the first gap. Passing last means
        // the row had none.
        int x = first;
        while (x <= last && graphic.dot(x, y))
            ++x;
        // The first condition covers a blank picture: x would start past last there, and each row
        // would count as crossed.
        if (last >= first && x > last)
            rows.push_back(y);
    }
    return rows;
}

TEST_F(PelcomElements, DrawsComputerFontTextAsOneGraphic) {
    int32_t result = 0;
    // Checked by its properties and not by its exact bytes, because the shapes depend on the font
    // that is installed and on how it is rendered.
    auto hi = parseGraphic(sent([] { return ecTextOut(10, 20, 32, "Arial", "Hi"); }, result));
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(hi);
    // Upright text keeps the line's top left at the point.
    EXPECT_EQ(hi->head, "GW10,20");
    EXPECT_GT(hi->dotCount(), 50);
    // Leaves a little room above the requested height of 32.
    EXPECT_LE(hi->rows, 40);
    EXPECT_GT(hi->bytesPerRow, 1);
    // The picture ends with the ink: its last row and last column hold dots.
    bool lastRowInked = false, lastColumnInked = false;
    // Becomes one more than the rightmost inked column, which is the width in dots without the
    // padding of the last byte.
    int width = 0;
    for (int x = 0; x < hi->bytesPerRow * 8; ++x)
        for (int y = 0; y < hi->rows; ++y)
            if (hi->dot(x, y))
                width = std::max(width, x + 1);
    // Stays within the inked width, as the columns beyond it are known to be empty.
    for (int x = 0; x < width; ++x)
        lastRowInked |= hi->dot(x, hi->rows - 1);
    for (int y = 0; y < hi->rows; ++y)
        lastColumnInked |= hi->dot(width - 1, y);
    EXPECT_TRUE(lastRowInked);
    EXPECT_TRUE(lastColumnInked);
    // Rounds up to whole bytes: 16 dots take 2 and 17 take 3. A larger value would mean blank
    // columns were sent.
    EXPECT_EQ(hi->bytesPerRow, (width + 7) / 8);

    // Chinese text in the ANSI code page, in a packaged CJK font.
    auto chinese = parseGraphic(sent(
        [] {
            // Eight bytes, two for each character. Read one byte at a time they would come out as
            // eight narrow letters.
            return ecTextOut(0, 0, 24, "WenQuanYi Micro Hei", "\xB4\xF2\xD3\xA1\xB2\xE2\xCA\xD4");
        },
        result));
    ASSERT_TRUE(chinese);
    EXPECT_GT(chinese->dotCount(), 100);
    // Four full-width characters are about four heights wide.
    EXPECT_GE(chinese->bytesPerRow * 8, 80);

    // The same text at the same height with weight 700 and then 400, so the heavier strokes should
    // leave more dots.
    auto bold = parseGraphic(sent(
        [] { return ecTextOutFine(0, 0, 40, "Arial", "Label", 0, 700, 0, 0, 0, 0, 0); }, result));
    auto normal = parseGraphic(sent(
        [] { return ecTextOutFine(0, 0, 40, "Arial", "Label", 0, 400, 0, 0, 0, 0, 1); }, result));
    // Both must have parsed before either is dereferenced below.
    ASSERT_TRUE(bold && normal);
    EXPECT_GT(bold->dotCount(), normal->dotCount());

    // A quarter turn makes a long line tall.
    auto turned = parseGraphic(
        sent([] { return ecTextOutR(100, 100, 30, "Arial", "WWWWWW", 0, 400, 90); }, result));
    ASSERT_TRUE(turned);
    // The width is compared in dots, rounded up to whole bytes, which makes the condition slightly
    // harder to meet.
    EXPECT_GT(turned->rows, turned->bytesPerRow * 8);

    auto stored = parseGraphic(sent(
        [] { return ecTextDownLoad(30, "Liberation Serif", "Tag", 0, 400, 1, "TXT"); }, result));
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(stored);
    // A downloaded text is stored under its name, so the head has GS and the name where printed
    // text has GW and a point.
    EXPECT_EQ(stored->head, "GSTXT");
    EXPECT_GT(stored->dotCount(), 0);

    // Text without ink counts as success and sends nothing. A text height of 0, by contrast, is
    // refused with 0.
    for (const char *blank : {"", "   "}) {
        SCOPED_TRACE(blank);
        EXPECT_EQ(sent([&] { return ecTextOut(0, 0, 24, "Arial", blank); }, result), "");
        EXPECT_EQ(result, 1);
    }
}

// Underline (F4) and strike-out (F5), each alone and together: the underline lies below the
// letters' baseline, the strike-out between it and their tops.
TEST_F(PelcomElements, UnderlinesAndStrikesOutAsItsFlagsSay) {
    int32_t result = 0;
    // Draws the same four letters each time and varies just the ninth and tenth arguments, so a
    // difference between two pictures comes from those flags.
    auto fine = [&](int32_t underline, int32_t strikeOut) {
        auto graphic = parseGraphic(sent(
            [&] {
                return ecTextOutFine(0, 0, 60, "Arial", "mmmm", 0, 400, 0, underline, strikeOut, 0,
                                     0);
            },
            result));
        EXPECT_TRUE(graphic);
        // A result that did not parse has been reported above. The default graphic lets the test
        // go on without dereferencing an empty optional.
        return graphic.value_or(WireGraphic{});
    };
    const WireGraphic plain = fine(0, 0);
    // The starting values are crossed on purpose: if the plain text has no ink, top stays at or
    // above 0 and baseline at -1, and the ASSERT_LT after the loop stops the test.
    int top = plain.rows, baseline = -1;
    for (int y = 0; y < plain.rows; ++y)
        for (int x = 0; x < plain.bytesPerRow * 8; ++x)
            if (plain.dot(x, y)) {
                top = std::min(top, y);
                // The last inked row can stand for the baseline because the letter m has no part
                // below it.
                baseline = std::max(baseline, y);
            }
    ASSERT_LT(top, baseline);
    // The control: without flags no row is crossed, so the lines found later can be put down to
    // the flags.
    EXPECT_TRUE(rowsCrossedByALine(plain).empty());
    // Rows measured on the plain picture can be used for the others, because upright text is
    // placed by the top of its line and not by the top of its ink.
    auto below = [&](int row) { return row > baseline; };
    auto through = [&](int row) { return row > top && row < baseline; };
    for (auto [underline, strikeOut] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        SCOPED_TRACE(testing::Message()
                     << "underline " << underline << ", strike-out " << strikeOut);
        const std::vector<int> lines = rowsCrossedByALine(fine(underline, strikeOut));
        // Compares in both directions, so a missing underline fails and so does one that appears
        // when just strike-out was asked for.
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(), below), underline != 0);
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(), through), strikeOut != 0);
        // Rejects a line in some third place, such as above the letters. It would also hold for an
        // empty list, so the two checks before it are what prove that lines are there.
        EXPECT_TRUE(std::all_of(lines.begin(), lines.end(),
                                [&](int row) { return below(row) || through(row); }));
    }
}

} // namespace
} // namespace pelcom_test
