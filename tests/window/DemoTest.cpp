// The demonstration buttons: every call of each, in order, on one connection.
#include "PrintActionTest.h"

#include "AnsiCodePage.h"

#include <optional>

namespace {

// The test compares the whole filter string the dialog was given with this one, so a change of
// pattern or order in the window has to be matched here.
const QString kBmpFilter = QStringLiteral("*.bmp|*.bmp");
const QString kBmpAndJpegFilter = QStringLiteral("*.bmp|*.bmp|*.jpg|*.jpg");
// The folder name has characters outside ASCII, so the expected file names also check the
// conversion from QString to bytes. The tests queue this value as the file picked in the dialog.
const QString kChosenImage = QStringLiteral("/tmp/图片/logo.bmp");
// As the OS opens it: UTF-8 on Linux, the ANSI code page on Windows.
const std::string kChosenImageBytes = toFileName(kChosenImage);

// The bytes are spelled out, so the expected text does not depend on the encoding of this source
// file. Every character is an escape because a hex escape swallows any hex digits that follow it:
// a plain letter such as A after one would change the byte.
const std::string kGbkFirstLine = "\xB1\xEA\xC7\xA9\xB4\xF2\xD3\xA1\xB2\xE2\xCA\xD4";
const std::string kBig5AsianSample = "\xA8\xC8\xAC\x77\xA6\x72\xB4\xFA\xB8\xD5";

// One row of the table: the button to click and what must be seen of it. The expected log is put
// together from the row as open, setup if sendsSetup, calls, close.
struct DemoCase {
    const char *button;
    // An empty optional means that the click must not ask for a file at all, which the test checks
    // as an empty list of filters.
    std::optional<QString> dialogFilter; // the image file is chosen in a dialog
    // When true, the setup block recorded by the fixture must come directly after the open. When
    // false, calls follows the open at once.
    bool sendsSetup;
    Log calls; // between the setup (or the open) and the close
};

// Builds the table anew for each call. framedLabel wraps the calls of one label, and joined
// strings several logs together: Btn_InternalFont expects three labels under a single open. The
// upload rows put the delete and load calls ahead of the frame, because they belong to the
// connection but not to the label.
std::vector<DemoCase> demoCases() {
    // Spliced into the expected call texts, so the library must receive the file name in the
    // system's encoding.
    const std::string image = kChosenImageBytes;
    return {
        {"Btn_PrintCode39",
         {},
         true,
         framedLabel({"ecTextOut(10, 10, 34, Arial, Code 39)", "Bar_S(A3, 10, 50, 1234)",
                      "ecTextOut(10, 210, 34, Arial, EAN128)", "Bar_S(U, 10, 250, 1234)",
                      "ecTextOut(10, 410, 34, Arial, Code128 Subset A)",
                      "Bar(Q2, 10, 450, 2, 6, 80, 0, 1, A1234)"})},
        {"Btn_QRCode", {}, true, framedLabel({"Bar_QRcode_S(10, 10, 20, TARNWICK QRCode Test)"})},
        {"Btn_PDF417", {}, true, framedLabel({"Bar_PDF417_S(10, 10, 20, TARNWICK PDF417 Test)"})},
        {"Btn_Aztec", {}, true, framedLabel({"Bar_Aztec_S(10, 10, 19, TARNWICK Aztec Test)"})},
        {"Btn_Maxicode",
         {},
         true,
         framedLabel({"Bar_Maxicode_S(10, 10, 840, 068107317, 666, 0, 123456)"})},
        {"Btn_DataMatrix", {}, true, framedLabel({"Bar_DataMatrix_S(10, 10, 13, TARNWICK Test)"})},
        {"Btn_PrintText",
         {},
         true,
         framedLabel({"ecTextOut(10, 10, 34, Arial, " + kGbkFirstLine + ")",
                      "ecTextOutR(10, 50, 34, Arial, TARNWICK Kavu DLL Test, 0, 900, 180)",
                      "ecTextOutFine(10, 90, 34, Arial, TARNWICK Kavu DLL Test, 0, 700, 0, 0, 0, "
                      "0, 1)"})},
        {"Btn_InternalFont",
         {},
         true,
         joined({framedLabel({"InternalFont_TextOut_S(A, 10, 10, ABCDEFG)",
                              "InternalFont_TextOut_S(B, 10, 60, ABCDEFG)",
                              "InternalFont_TextOut_S(C, 10, 110, ABCDEFG)",
                              "InternalFont_TextOut_S(D, 10, 160, ABCDEFG)",
                              "InternalFont_TextOut_S(E, 10, 210, ABCDEFG)",
                              "InternalFont_TextOut_S(F, 10, 260, ABCDEFG)"}),
                 framedLabel({"InternalFont_TextOut(C, 10, 10, 1, 1, 0, 0, Font C x 1)",
                              "InternalFont_TextOut(C, 10, 80, 2, 2, 0, 0, Font C x 2)",
                              "InternalFont_TextOut(C, 10, 150, 3, 3, 0, 0, Font C x 3)",
                              "InternalFont_TextOut(C, 10, 220, 4, 4, 0, 0, Font C x 4)"}),
                 framedLabel({"InternalFont_TextOut(E, 10, 10, 1, 1, 0, 0, Degree 0)",
                              "InternalFont_TextOut(E, 100, 100, 1, 1, 0, 1I, Degree 90)"})})},
        {"Btn_AsiaFont",
         {},
         true,
         framedLabel({"InternalFont_TextOut_S(Z1, 10, 10, " + kBig5AsianSample + ")"})},
        {"Btn_BitmappedFont",
         {},
         true,
         framedLabel({"DownloadFont_TextOut_S(A, 10, 10, Download Font)"})},
        {"Btn_TrueTypeFont",
         {},
         true,
         framedLabel({"TrueTypeFont_TextOut_S(A, 10, 100, ATA TTF Test)"})},
        {"Btn_PrintShape",
         {},
         true,
         joined({framedLabel({"DrawHorLine(10, 10, 200, 5)", "DrawVerLine(10, 10, 200, 5)",
                              "DrawOblique(10, 10, 5, 200, 200)", "FillRec(10, 260, 200, 150)",
                              "DrawRec(300, 260, 200, 150, 5, 5)"}),
                 framedLabel({"DrawEllipse(10, 10, 200, 100, 5)",
                              "DrawRoundRec(300, 10, 200, 100, 20, 20, 5)",
                              "DrawTriangle(50, 150, 200, 180, 150, 250, 5)",
                              "DrawDiamond(300, 150, 200, 100, 5)"})})},
        {"Btn_PrintImage", kBmpFilter, true, framedLabel({"putimage(10, 10, " + image + ", 0)"})},
        {"Btn_PrintHalftoneImg", kBmpFilter, true,
         framedLabel({"putimage_Halftone(10, 10, " + image + ", 0, 1)",
                      "putimage_Halftone(160, 10, " + image + ", 0, 2)",
                      "putimage_Halftone(310, 10, " + image + ", 0, 3)"})},
        {"Btn_UploadTextImage",
         {},
         true,
         joined({{"sendcommand(~MDELG,MyText)",
                  "ecTextDownLoad(34, Arial, Kavu Download Text, 20, 400, 0, MyText)"},
                 framedLabel({"sendcommand(Y10,10,MyText)"})})},
        {"Btn_Upload_Ext",
         {},
         false,
         joined({{"sendcommand(~MDELG,CCC)", "intloadimage(Test.bmp, CCC, bmp)"},
                 framedLabel({"sendcommand(Y10,10,CCC)"})})},
        {"Btn_Upload_Int",
         {},
         false,
         joined({{"sendcommand(~MDELG,AAA)", "intloadimage(Test.bmp, AAA, bmp)"},
                 framedLabel({"sendcommand(Y10,10,AAA)"})})},
        {"Btn_HalfToneImage", kBmpAndJpegFilter, false,
         joined({{"sendcommand(~MDELG,BBB)", "downloadimage(" + image + ", 0, BBB)"},
                 framedLabel({"sendcommand(Y10,10,BBB)"})})},
        {"Btn_SendByte", {}, false, {"sendbuf(3, 4)"}},
    };
}

} // namespace

// Runs the demonstration buttons on one form and keeps the setup block that many of them send
// first.
class DemoTest : public PrintActionTest {
  protected:
    // Taken from the window itself in SetUp, so the table does not repeat the setup commands and a
    // change to them needs no edit here.
    Log setup;

    // The order matters: the base prepares the platform, the form needs it, and the setup block
    // can be recorded only from a form.
    void SetUp() override {
        PrintActionTest::SetUp();
        createForm();
        setup = recordSetupBlock();
        // With an empty block the rows that send the setup could not be told from those that do
        // not. A fatal failure here keeps googletest from running the test body.
        ASSERT_FALSE(setup.empty());
    }
};

// All rows share one form, so a button that leaves something behind can show up as a failure in a
// later row.
TEST_F(DemoTest, EachDemonstrationMakesItsCallsInOrderOnOneConnection) {
    {
        // The range-based for keeps the returned vector alive until the loop ends, so the
        // reference c stays valid.
        for (const DemoCase &c : demoCases()) {
            SCOPED_TRACE(c.button);
            if (c.dialogFilter)
                platform.dialogs->files.push_back(kChosenImage);
            // Emptied for each row, so that the comparison below sees the filters of this click
            // alone.
            platform.dialogs->fileFilters.clear();
            // A demonstration that succeeds must not write to the status line; the text is
            // compared again after the click.
            const QString statusBefore = status();
            forgetCalls();
            click(c.button);
            // The whole log is compared, so an extra, missing or swapped call fails as well. For
            // Btn_SendByte it comes to three entries: openport(6), sendbuf(3, 4), closeport().
            EXPECT_EQ(
                fake_pelcom::log(),
                joined({{"openport(6)"}, c.sendsSetup ? setup : Log{}, c.calls, {"closeport()"}}));
            // Rows with a filter must open exactly one dialog, the others none.
            EXPECT_EQ(platform.dialogs->fileFilters, c.dialogFilter
                                                         ? std::vector<QString>{*c.dialogFilter}
                                                         : std::vector<QString>{});
            EXPECT_EQ(status(), statusBefore);
            // The list is not emptied between rows, so one unexpected message box makes the rows
            // after it fail too; look at the first failing trace.
            EXPECT_TRUE(platform.dialogs->shown.empty());
        }
    }
}

// No file is queued here, and the dialog then reports that nothing was chosen. The connection must
// not be opened before a file is known.
TEST_F(DemoTest, CancellingTheImageDialogOpensNothing) {
    for (const char *button : {"Btn_PrintImage", "Btn_PrintHalftoneImg", "Btn_HalfToneImage"}) {
        SCOPED_TRACE(button);
        platform.dialogs->fileFilters.clear();
        forgetCalls();
        click(button);
        EXPECT_TRUE(fake_pelcom::log().empty());
        // Shows that the dialog did come up. Without this check a button that does nothing would
        // pass.
        EXPECT_EQ(platform.dialogs->fileFilters.size(), 1u);
    }
}

// The log gives just the numbers of the call, so the table cannot see the content; this test looks
// at the bytes themselves.
TEST_F(DemoTest, SendByteArrayHandsOverTheFourBytesInOneCall) {
    forgetCalls();
    click("Btn_SendByte");
    // Guards the index below: entry 0 is the open and entry 1 the send. None of the four bytes is
    // zero, so the literal is compared at its full length.
    ASSERT_EQ(fake_pelcom::namesOf("sendbuf").size(), 1u);
    EXPECT_EQ(fake_pelcom::calls().at(1).bytes, "\x7E\x56\x0D\x0A");
}
