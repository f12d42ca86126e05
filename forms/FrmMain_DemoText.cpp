/*
 * Shows text through the library's different text calls, with one handler for each kind of font.
 * Text reaches the library as bytes: the Chinese line is converted to the ANSI code page, while
 * the Asian font sample goes out unconverted. Most handlers print one label; the internal font
 * handler passes three functions and so prints three labels over one connection.
 */
#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "FPrinter.h"
#include "LabelJob.h"

namespace {
constexpr int32_t kTextHeight = 34;
constexpr const char *kSample = "TARNWICK Kavu DLL Test";
constexpr const char *kAlphabet = "ABCDEFG";
constexpr const char *kUpright = "0";
constexpr const char *kTurned = "1I";
// The printer's Asian font reads Big5 whatever the system code page is, so these stay bytes.
const std::string kBig5AsianSample = "\xA8\xC8\xAC\x77\xA6\x72\xB4\xFA\xB8\xD5";
} // namespace

void TFrmSample::Btn_PrintTextClick() {
    // Converted here rather than in the drawing function, so the work is done before the port is
    // opened.
    const std::string firstLine = toAnsi(QStringLiteral("标签打印测试"));
    printDemoLabels({[&] {
        sent(PrnTextOut(10, 10, kTextHeight, kLabelFont, firstLine));
        sent(PrnTextOutR(10, 50, kTextHeight, kLabelFont, kSample, 0, 900, 180));
        sent(PrnTextOutFine(10, 90, kTextHeight, kLabelFont, kSample, 0, 700, 0, 0, 0, 0, 1));
    }});
}

void TFrmSample::Btn_InternalFontClick() {
    printDemoLabels({
        [this] {
            const char *fonts[] = {"A", "B", "C", "D", "E", "F"};
            int32_t y = 10;
            for (const char *font : fonts) {
                // One row for each font, 50 apart, from y 10 for A to y 260 for F.
                sent(PrnInternalFontTextOutS(font, 10, y, kAlphabet));
                y += 50;
            }
        },
        [this] {
            for (int32_t magnification = 1; magnification <= 4; ++magnification)
                sent(PrnInternalFontTextOut("C", 10, 10 + 70 * (magnification - 1), magnification,
                                            magnification, 0, kUpright,
                                            "Font C x " + std::to_string(magnification)));
        },
        [this] {
            // Font and size are the same in both lines; only the start point and the rotation
            // argument differ, so the effect of turning can be compared.
            sent(PrnInternalFontTextOut("E", 10, 10, 1, 1, 0, kUpright, "Degree 0"));
            sent(PrnInternalFontTextOut("E", 100, 100, 1, 1, 0, kTurned, "Degree 90"));
        },
    });
}

void TFrmSample::Btn_AsiaFontClick() {
    printDemoLabels({[this] { sent(PrnInternalFontTextOutS("Z1", 10, 10, kBig5AsianSample)); }});
}

void TFrmSample::Btn_BitmappedFontClick() {
    printDemoLabels({[this] { sent(PrnDownloadFontTextOutS("A", 10, 10, "Download Font")); }});
}

void TFrmSample::Btn_TrueTypeFontClick() {
    printDemoLabels({[this] { sent(PrnTrueTypeFontTextOutS("A", 10, 100, "ATA TTF Test")); }});
}
