// Output functions of the command layer: what each one hands the library, in the library's order.
#include "AnsiCodePage.h"
#include "FPrinter.h"
#include "FakePelcom32.h"

#include <gtest/gtest.h>

#include <functional>

using Log = std::vector<std::string>;

namespace {

// Distinct values everywhere, so that two swapped arguments show.
struct OutputCase {
    const char *what;
    // Stored rather than made while the table is built, so that the fake can be reset just before
    // each call.
    std::function<void()> call;
    Log expected;
};

// The reset comes first, so the result holds only what this call caused. The records stay in the
// fake until the next reset, which lets a test look at calls() or namesOf() afterwards.
Log recordedBy(const std::function<void()> &call) {
    fake_pelcom::reset();
    call();
    return fake_pelcom::log();
}

// The characters of the Data Matrix case as GBK bytes, two for each, which makes the expected
// length 12. Written as escapes, they do not depend on the toAnsi() conversion that the case
// itself uses.
const std::string kSixChineseInGbk = "\xB1\xEA\xC7\xA9\xB4\xF2\xD3\xA1\xB2\xE2\xCA\xD4";

} // namespace

// Compares the whole log of each call, so an extra, lost or reordered library call fails just as a
// wrong argument does. A new output function needs a row with distinct arguments, or a swap could
// go unseen.
TEST(OutputCommands, EachFunctionMakesOneCallInTheLibrarysOrder) {
    // Some rows expect more than the caller passed. PrnQRCode puts the data's length, 5 for
    // "abcde", between 7 and 9; the short forms put 20 or 19 before their texts. Placing a graphic
    // becomes a text command, so "AAA" at -5, 70 gives "Y-5,70,AAA". The image and text stores
    // send a delete for the name before the store itself, so those rows expect two entries.
    const OutputCase cases[] = {
        {"computer font",
         [] { PrnTextOut(1, 2, 3, "Font", "Text"); },
         {"ecTextOut(1, 2, 3, Font, Text)"}},
        {"computer font, R",
         [] { PrnTextOutR(1, 2, 3, "Font", "Text", 6, 7, 8); },
         {"ecTextOutR(1, 2, 3, Font, Text, 6, 7, 8)"}},
        {"computer font, fine",
         [] { PrnTextOutFine(1, 2, 3, "Font", "Text", 6, 7, 8, 9, 10, 11, 12); },
         {"ecTextOutFine(1, 2, 3, Font, Text, 6, 7, 8, 9, 10, 11, 12)"}},
        {"internal font",
         [] { PrnInternalFontTextOut("E", 2, 3, 4, 5, 6, "1I", "Text"); },
         {"InternalFont_TextOut(E, 2, 3, 4, 5, 6, 1I, Text)"}},
        {"internal font, short",
         [] { PrnInternalFontTextOutS("A", 2, 3, "Text"); },
         {"InternalFont_TextOut_S(A, 2, 3, Text)"}},
        {"downloaded font",
         [] { PrnDownloadFontTextOutS("B", 2, 3, "Text"); },
         {"DownloadFont_TextOut_S(B, 2, 3, Text)"}},
        {"TrueType font",
         [] { PrnTrueTypeFontTextOutS("C", 2, 3, "Text"); },
         {"TrueTypeFont_TextOut_S(C, 2, 3, Text)"}},
        {"barcode, short", [] { PrnBarcodeS("A3", 2, 3, "1234"); }, {"Bar_S(A3, 2, 3, 1234)"}},
        {"barcode",
         [] { PrnBarcode("Q2", 2, 3, 4, 5, 6, 7, 8, "A1234"); },
         {"Bar(Q2, 2, 3, 4, 5, 6, 7, 8, A1234)"}},
        {"QR code, short",
         [] { PrnQRCodeS(1, 2, "TARNWICK QRCode Test"); },
         {"Bar_QRcode_S(1, 2, 20, TARNWICK QRCode Test)"}},
        {"QR code: length eighth, data last",
         [] { PrnQRCode(1, 2, 3, 4, "H", 6, 7, 9, "abcde"); },
         {"Bar_QRcode(1, 2, 3, 4, H, 6, 7, 5, 9, abcde)"}},
        {"PDF417",
         [] { PrnPDF417S(1, 2, "TARNWICK PDF417 Test"); },
         {"Bar_PDF417_S(1, 2, 20, TARNWICK PDF417 Test)"}},
        {"Aztec",
         [] { PrnAztecS(1, 2, "TARNWICK Aztec Test"); },
         {"Bar_Aztec_S(1, 2, 19, TARNWICK Aztec Test)"}},
        {"Data Matrix counts bytes, not characters",
         [] { PrnDataMatrixS(1, 2, toAnsi(QStringLiteral("标签打印测试"))); },
         {"Bar_DataMatrix_S(1, 2, 12, " + kSixChineseInGbk + ")"}},
        {"MaxiCode",
         [] { PrnMaxicodeS(1, 2, "840", "068107317", "666", "123456"); },
         {"Bar_Maxicode_S(1, 2, 840, 068107317, 666, 0, 123456)"}},
        {"horizontal line", [] { PrnDrawHorLine(1, 2, 3, 4); }, {"DrawHorLine(1, 2, 3, 4)"}},
        {"vertical line", [] { PrnDrawVerLine(1, 2, 3, 4); }, {"DrawVerLine(1, 2, 3, 4)"}},
        {"oblique line: thickness third",
         [] { PrnDrawOblique(10, 11, 5, 200, 201); },
         {"DrawOblique(10, 11, 5, 200, 201)"}},
        {"solid rectangle", [] { PrnFillRec(1, 2, 3, 4); }, {"FillRec(1, 2, 3, 4)"}},
        {"rectangle", [] { PrnDrawRec(1, 2, 3, 4, 5, 6); }, {"DrawRec(1, 2, 3, 4, 5, 6)"}},
        {"ellipse", [] { PrnDrawEllipse(1, 2, 3, 4, 5); }, {"DrawEllipse(1, 2, 3, 4, 5)"}},
        {"rounded rectangle",
         [] { PrnDrawRoundRec(1, 2, 3, 4, 5, 6, 7); },
         {"DrawRoundRec(1, 2, 3, 4, 5, 6, 7)"}},
        {"triangle",
         [] { PrnDrawTriangle(1, 2, 3, 4, 5, 6, 7); },
         {"DrawTriangle(1, 2, 3, 4, 5, 6, 7)"}},
        {"diamond", [] { PrnDrawDiamond(1, 2, 3, 4, 5); }, {"DrawDiamond(1, 2, 3, 4, 5)"}},
        {"place stored graphic",
         [] { PrnPlaceImage("MyText", 10, 10); },
         {"sendcommand(Y10,10,MyText)"}},
        {"place: x before y, plain decimal",
         [] { PrnPlaceImage("AAA", -5, 70); },
         {"sendcommand(Y-5,70,AAA)"}},
        {"image", [] { PrnPutImage(1, 2, "a.bmp", 4); }, {"putimage(1, 2, a.bmp, 4)"}},
        {"halftoned image",
         [] { PrnPutImageHalftone(1, 2, "a.bmp", 4, 5); },
         {"putimage_Halftone(1, 2, a.bmp, 4, 5)"}},
        {"load image: delete first",
         [] { PrnIntLoadImage("a.bmp", "AAA", 0); },
         {"sendcommand(~MDELG,AAA)", "intloadimage(a.bmp, AAA, bmp)"}},
        {"download image: its integer between file and name",
         [] { PrnDownloadImage("b.jpg", "BBB", 7); },
         {"sendcommand(~MDELG,BBB)", "downloadimage(b.jpg, 7, BBB)"}},
        {"text image: delete first",
         [] { PrnTextDownload(34, "Arial", "Kavu Download Text", 20, 400, 6, "MyText"); },
         {"sendcommand(~MDELG,MyText)", "ecTextDownLoad(34, Arial, Kavu Download Text, 20, 400, "
                                        "6, MyText)"}},
    };
    // Each round starts from a reset fake, so the rows do not depend on their order.
    for (const OutputCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(recordedBy(c.call), c.expected);
    }
}

// The wrapper takes six arguments and the library call has seven: 0 goes into the sixth place. The
// demonstration row is recorded as 10, 20, 840, 068107317, 666, 0, 123456.
TEST(OutputCommands, MaxicodeAlwaysInsertsZeroBeforeTheMessage) {
    struct Case {
        const char *what;
        Log texts; // country code, postal code, service class, message
    };
    // Empty texts must still keep their places, and a message of "99" must follow the 0 rather
    // than replace it.
    const Case cases[] = {
        {"demonstration values", {"840", "068107317", "666", "123456"}},
        {"all empty", {"", "", "", ""}},
        {"message that looks like a number", {"1", "2", "3", "99"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Log &t = c.texts;
        // The returned log is ignored: the separate arguments are compared below, so that each
        // text, even an empty one, is checked in its own position.
        recordedBy([&] { PrnMaxicodeS(10, 20, t[0], t[1], t[2], t[3]); });
        // Fatal, because the next check reads the first recorded call.
        ASSERT_EQ(fake_pelcom::calls().size(), 1u);
        EXPECT_EQ(fake_pelcom::calls()[0].args, (Log{"10", "20", t[0], t[1], t[2], "0", t[3]}));
    }
}

TEST(OutputCommands, ImageKindZeroIsBmpEveryOtherPcx) {
    // The file is a.bmp in every row, so a result of pcx shows that the format comes from the kind
    // and not from the file's extension. The value -1 shows that negative kinds count as non-zero.
    const std::pair<int32_t, const char *> cases[] = {
        {0, "bmp"}, {1, "pcx"}, {7, "pcx"}, {-1, "pcx"}};
    for (const auto &[kind, format] : cases) {
        SCOPED_TRACE(kind);
        recordedBy([kind] { PrnIntLoadImage("a.bmp", "AAA", kind); });
        // A delete command goes out ahead of the load, so the log is narrowed to the load
        // function.
        EXPECT_EQ(fake_pelcom::namesOf("intloadimage"),
                  Log{std::string("intloadimage(a.bmp, AAA, ") + format + ")"});
    }
}

// Two files go under the same name. The delete is expected before the first store as well,
// although nothing was stored since the reset, so it does not depend on knowing whether the name
// is taken.
TEST(OutputCommands, StoringTwiceDeletesBeforeEachStore) {
    EXPECT_EQ(recordedBy([] {
                  PrnIntLoadImage("one.bmp", "AAA", 0);
                  PrnIntLoadImage("two.bmp", "AAA", 0);
              }),
              (Log{"sendcommand(~MDELG,AAA)", "intloadimage(one.bmp, AAA, bmp)",
                   "sendcommand(~MDELG,AAA)", "intloadimage(two.bmp, AAA, bmp)"}));
}
