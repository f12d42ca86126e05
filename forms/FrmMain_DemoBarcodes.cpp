/*
 * Each handler passes printDemoLabels a single drawing function, so one click opens the
 * connection, sends the label setup from the form, draws one label and closes. Every library
 * result goes through sent, so the first refused element throws before the label end is sent, and
 * the Connection's destructor closes the port.
 */
#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "FPrinter.h"
#include "LabelJob.h"

namespace {
constexpr int32_t kCaptionHeight = 34;
} // namespace

void TFrmSample::Btn_PrintCode39Click() {
    printDemoLabels({[this] {
        // Caption and bars come in pairs 200 apart, the bars starting 40 below their caption (10
        // and 50, 210 and 250), which clears the caption height of 34.
        sent(PrnTextOut(10, 10, kCaptionHeight, kLabelFont, "Code 39"));
        sent(PrnBarcodeS("A3", 10, 50, "1234"));
        sent(PrnTextOut(10, 210, kCaptionHeight, kLabelFont, "EAN128"));
        sent(PrnBarcodeS("U", 10, 250, "1234"));
        sent(PrnTextOut(10, 410, kCaptionHeight, kLabelFont, "Code128 Subset A"));
        sent(PrnBarcode("Q2", 10, 450, 2, 6, 80, 0, 1, "A1234"));
    }});
}

void TFrmSample::Btn_QRCodeClick() {
    printDemoLabels({[this] { sent(PrnQRCodeS(10, 10, "TARNWICK QRCode Test")); }});
}

void TFrmSample::Btn_PDF417Click() {
    printDemoLabels({[this] { sent(PrnPDF417S(10, 10, "TARNWICK PDF417 Test")); }});
}

void TFrmSample::Btn_AztecClick() {
    printDemoLabels({[this] { sent(PrnAztecS(10, 10, "TARNWICK Aztec Test")); }});
}

void TFrmSample::Btn_MaxicodeClick() {
    printDemoLabels({[this] { sent(PrnMaxicodeS(10, 10, "840", "068107317", "666", "123456")); }});
}

void TFrmSample::Btn_DataMatrixClick() {
    printDemoLabels({[this] { sent(PrnDataMatrixS(10, 10, "TARNWICK Test")); }});
}
