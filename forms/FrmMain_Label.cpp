/*
 * Carries the label page's settings to and from the printer. A read sends the configuration query,
 * parses the reply with ReadConfigReply and spreads the result over the page's fields and
 * m_identity. The setup button goes the other way and sends the fields through SendLabelSetup.
 * Both finish with ApplyPaperTypeCaptions, which shows, hides and names the two gap fields for the
 * selected paper type, as a change of that type does too.
 */
#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "ConfigReply.h"
#include "ConfigText.h"
#include "FPrinter.h"
#include "LocaleDecimal.h"
#include "NumberText.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Both the row of gap paper in kGapFieldsLayouts and its item in Cbo_PaperType, so the table and
// the combo box must keep the same order.
constexpr int kGapPaperType = 1;

struct GapFieldsLayout {
    bool feedShown;
    const char *feedCaption;
    bool outShown;
    const char *outCaption;
};

// By paper type: continuous, gap, black mark.
const GapFieldsLayout kGapFieldsLayouts[] = {
    {false, "", true, "额外进纸(mm)"},
    {true, "标签间距(mm)", false, ""},
    {true, "标记高度(mm)", true, "标记偏移(mm)"},
};

} // namespace

void TFrmSample::ReadPrinterConfig(OnFailure onFailure) {
    Connection connection(*this, onFailure);
    sent(PrnSendCommand(kConfigurationQuery));
    const std::string reply = PrnReceive();
    const ConfigReplyRead read = ReadConfigReply(reply);

    // Without a list the resolution box keeps its selection, while the offsets and the address
    // below are written either way.
    if (read.list)
        ui->Cbo_Dpi->setCurrentIndex(read.list->dpiItem);
    QLineEdit *const offsetFields[] = {ui->Ed_X, ui->Ed_Y, ui->Ed_Sx, ui->Ed_Sy};
    // The key indexes both arrays, so offsetFields must stay in the order of read.offsetDots. At 8
    // dots per mm, 16 dots are shown as 2 mm.
    for (std::size_t key = 0; key < std::size(offsetFields); ++key)
        offsetFields[key]->setText(
            DotsToMillimetres(read.offsetDots[key], read.dotsPerMm, localeDecimalSeparator()));
    ui->Ed_IP->setText(fromAnsi(read.address));

    m_identity.DotsPerMm = read.dotsPerMm;
    m_identity.PrinterSerial = read.serial;
    m_identity.PrinterModel = read.model;
    m_identity.PrinterDescription = read.description;
    // The rest needs only the parsed reply, so the port is released here. The destructor closes
    // again without effect, because m_held is already false.
    connection.close();

    for (const SetupFieldValue &value : read.setupFields)
        applySetupField(value);
    // Thrown only now, so the values found before the stop stay on the page; the status line and
    // the captions are then not updated.
    if (read.stopError)
        throw std::runtime_error(*read.stopError);

    setStatus("Read Time: " + timeStamp() + " (" + QString::number(read.items.size()) +
              ")  Printer: " + fromAnsi(m_identity.PrinterDescription) +
              "  USBID: " + fromAnsi(m_identity.PrinterSerial));
    ApplyPaperTypeCaptions();
}

void TFrmSample::applySetupField(const SetupFieldValue &value) {
    // Stays null for the two combo box cases, which return early. A new SetupField needs its own
    // case, or setText below would get a null pointer.
    QLineEdit *edit = nullptr;
    switch (value.field) {
    case SetupField::PaperType:
        ui->Cbo_PaperType->setCurrentIndex(value.item);
        return;
    case SetupField::PrintMethod:
        ui->Cbo_PrintType->setCurrentIndex(value.item);
        return;
    case SetupField::LabelHeight:
        edit = ui->Ed_Label_H;
        break;
    case SetupField::LabelWidth:
        edit = ui->Ed_Label_W;
        break;
    case SetupField::GapFeed:
        edit = ui->Ed_GapFeed;
        break;
    case SetupField::GapOut:
        edit = ui->Ed_GapOut;
        break;
    case SetupField::Speed:
        edit = ui->Ed_Speed;
        break;
    case SetupField::Darkness:
        edit = ui->Ed_Dark;
        break;
    case SetupField::Rewind:
        edit = ui->Ed_Rewind;
        break;
    }
    edit->setText(fromAnsi(value.text));
}

void TFrmSample::ApplyPaperTypeCaptions() {
    const int paperType = ui->Cbo_PaperType->currentIndex();
    // The index is -1 when nothing is selected; the gap fields then stay as they are.
    if (paperType < 0 || paperType >= static_cast<int>(std::size(kGapFieldsLayouts)))
        return;
    const GapFieldsLayout &layout = kGapFieldsLayouts[paperType];
    ui->Ed_GapFeed->setVisible(layout.feedShown);
    ui->Lbl_GapFeed->setText(QString::fromUtf8(layout.feedCaption));
    ui->Ed_GapOut->setVisible(layout.outShown);
    ui->Lbl_GapOut->setText(QString::fromUtf8(layout.outCaption));
    if (paperType == kGapPaperType) {
        // SendLabelSetup reads this field even while it is hidden, so a value left from another
        // paper type would still be sent.
        ui->Ed_GapOut->setText(QStringLiteral("0"));
        // Gap labels need a gap: a reported 0 falls back to the design value.
        // Trimmed as the reply texts are: every character up to the blank.
        if (TrimBlanksAndControls(ui->Ed_GapFeed->text().toStdString()) == "0")
            ui->Ed_GapFeed->setText(QStringLiteral("3"));
    }
}

void TFrmSample::PaperTypeChange() {
    ApplyPaperTypeCaptions();
}

void TFrmSample::Btn_ReadClick() {
    ReadPrinterConfig(OnFailure::Report);
}

void TFrmSample::Btn_SetupClick() {
    Connection connection(*this);
    SendLabelSetup();
    connection.close();
    setStatus("Setup Time: " + timeStamp());
    ApplyPaperTypeCaptions();
}
