/*
 * Prints pictures either straight from a chosen file or by storing a graphic under a name first
 * and then placing it by that name. Where the user picks a file, the dialog runs before a
 * connection is opened, so cancelling sends nothing and the port is not held while the dialog is
 * up. Storing and placing share one connection, and the store has to come first because the label
 * refers to the name.
 */
#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "FPrinter.h"
#include "LabelJob.h"

#include <optional>

namespace {
const QString kBmpFilter = QStringLiteral("*.bmp|*.bmp");
const QString kBmpAndJpegFilter = QStringLiteral("*.bmp|*.bmp|*.jpg|*.jpg");
// Found relative to the process's current directory, as the library resolves it.
constexpr const char *kStoredImageFile = "Test.bmp";
constexpr int32_t kBmpImage = 0;

// The chosen file as the library takes it; nothing when the dialog is cancelled.
std::optional<std::string> chooseImageFile(Dialogs &dialogs, QWidget *owner,
                                           const QString &filter) {
    std::optional<QString> file = dialogs.openFileName(owner, filter);
    if (!file)
        return std::nullopt;
    return toFileName(*file);
}
} // namespace

void TFrmSample::Btn_PrintImageClick() {
    const auto file = chooseImageFile(*m_services.dialogs, this, kBmpFilter);
    if (!file)
        return;
    // Capturing file by reference is sound because printDemoLabels runs the function before it
    // returns.
    printDemoLabels({[&] { sent(PrnPutImage(10, 10, *file, 0)); }});
}

void TFrmSample::Btn_PrintHalftoneImgClick() {
    const auto file = chooseImageFile(*m_services.dialogs, this, kBmpFilter);
    if (!file)
        return;
    printDemoLabels({[&] {
        // The same picture three times, 150 apart across the label (10, 160, 310); only the last
        // argument changes, from 1 to 3.
        sent(PrnPutImageHalftone(10, 10, *file, 0, 1));
        sent(PrnPutImageHalftone(160, 10, *file, 0, 2));
        sent(PrnPutImageHalftone(310, 10, *file, 0, 3));
    }});
}

void TFrmSample::Btn_UploadTextImageClick() {
    Connection connection(*this);
    SendLabelSetup();
    sent(PrnTextDownload(34, kLabelFont, "Kavu Download Text", 20, 400, 0, "MyText"));
    printLabel([this] { sent(PrnPlaceImage("MyText", 10, 10)); });
    connection.close();
}

void TFrmSample::uploadStoredImage(const std::string &graphicName) {
    // SendLabelSetup is not called here, so the sizes, speed and darkness on the form have no part
    // in this label.
    Connection connection(*this);
    sent(PrnIntLoadImage(kStoredImageFile, graphicName, kBmpImage));
    printLabel([&] { sent(PrnPlaceImage(graphicName, 10, 10)); });
    connection.close();
}

// Both captions name a memory, but the printer decides where a stored graphic goes.
void TFrmSample::Btn_Upload_ExtClick() {
    uploadStoredImage("CCC");
}

void TFrmSample::Btn_Upload_IntClick() {
    uploadStoredImage("AAA");
}

void TFrmSample::Btn_HalfToneImageClick() {
    const auto file = chooseImageFile(*m_services.dialogs, this, kBmpAndJpegFilter);
    if (!file)
        return;
    Connection connection(*this);
    sent(PrnDownloadImage(*file, "BBB", 0));
    printLabel([this] { sent(PrnPlaceImage("BBB", 10, 10)); });
    connection.close();
}

void TFrmSample::Btn_SendByteClick() {
    const std::string printerInfoQuery = "~V\r\n";
    Connection connection(*this);
    // Goes out as raw bytes with its own line end, outside any label; nothing is received
    // afterwards.
    sent(PrnSendBuffer(printerInfoQuery));
    connection.close();
}
