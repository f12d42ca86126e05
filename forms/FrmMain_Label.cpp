#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "ConfigText.h"
#include "FPrinter.h"
#include "ModelLists.h"
#include "NumberText.h"

#include <QLocale>

#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char *kConfigurationQuery = "^XSET,NETCONFIG\r\n^XGET,CONFIG";
constexpr const char *kLineBreak = "\r\n";
constexpr int kValueAfterKey = 0;
constexpr int kTextBeforeKey = 1;
constexpr int kTextAfterKey = 2;
// The three characters between the model name and the first "." of the model line.
constexpr int kModelLineBack = 4;
// A printer whose model is in no list is taken for a 200-dpi one.
constexpr int32_t kUnlistedDotsPerMm = 8;
constexpr std::size_t kSetupRecordItems = 17;
constexpr std::size_t kPaperItem = 15;
constexpr std::size_t kPrintMethodItem = 14;

constexpr int kGapPaperType = 1;
const char *const kPaperTypeCodes[] = {"^Q1", "^Q2", "^Q3"};
const char *const kPrintMethodCommands[] = {"^AT", "^AD"};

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

struct ResolutionName {
    const char *dpi;
    int32_t dotsPerMm;
};

const ResolutionName kResolutionNames[] = {{"200", 8}, {"300", 12}, {"600", 24}};

QChar decimalSeparator() {
    return QLocale().decimalPoint().front();
}

// Unknown codes select the first item.
template <std::size_t N> int itemOfCode(const std::string &code, const char *const (&codes)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (code == codes[i])
            return static_cast<int>(i);
    return 0;
}

// The setup record's paper item is read element by element; a short one stops the read at the
// first element it lacks, leaving what was written before.
const std::string &elementAt(const std::vector<std::string> &elements, std::size_t index) {
    if (index >= elements.size())
        throw std::runtime_error("List index out of bounds (" + std::to_string(index) + ")");
    return elements[index];
}

// As the reply texts are trimmed: every character up to the blank.
QString trimmedOfBlanksAndControls(const QString &text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= u' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

int32_t resolutionFactor(const QString &dpiText) {
    int32_t factor = 1;
    for (const ResolutionName &resolution : kResolutionNames)
        if (dpiText.contains(QLatin1String(resolution.dpi)))
            factor = resolution.dotsPerMm;
    return factor;
}

} // namespace

void TFrmSample::ReadPrinterConfig() {
    OpenSelectedPort();
    PrnSendCommand(kConfigurationQuery);
    const std::string reply = PrnReceive();
    int32_t dotsPerMm = kUnlistedDotsPerMm;

    const std::string detail = ExtractConfigValue(kLineBreak, reply, kTextAfterKey, 0);
    const std::string setupRecord = ExtractConfigValue(kLineBreak, reply, kTextBeforeKey, 0);
    std::string modelLine;
    std::string modelName;
    if (!detail.empty()) {
        modelLine = ExtractConfigValue(kLineBreak, detail, kTextBeforeKey, 0);
        modelName = ExtractConfigValue(".", modelLine, kTextBeforeKey, kModelLineBack);
        if (const std::optional<ModelList> list = LastMatchingModelList(modelName)) {
            ui->Cbo_Dpi->setCurrentIndex(list->dpiItem);
            dotsPerMm = list->dotsPerMm;
        }
    }
    const std::string serial = ExtractConfigValue("USB S/N:", detail, kValueAfterKey, 0);

    const std::pair<const char *, QLineEdit *> offsets[] = {
        {"Horizontal Offset", ui->Ed_X},
        {"Vertical Offset", ui->Ed_Y},
        {"Right Offset", ui->Ed_Sx},
        {"Start Offset", ui->Ed_Sy},
    };
    for (const auto &[key, field] : offsets) {
        const std::string dots = ExtractConfigValue(key, detail, kValueAfterKey, 0);
        field->setText(
            DotsToMillimetres(ParseIntOrZero(fromAnsi(dots)), dotsPerMm, decimalSeparator()));
    }

    // The address line goes on after the address ("IP  10.0.0.5 static"); an address alone
    // has no blank after it and gives nothing.
    const std::string addressLine = ExtractConfigValue("IP", detail, kValueAfterKey, 0);
    ui->Ed_IP->setText(fromAnsi(ExtractConfigValue(" ", addressLine, kTextBeforeKey, 0)));

    m_identity.DotsPerMm = dotsPerMm;
    m_identity.PrinterSerial = serial;
    m_identity.PrinterModel = modelName;
    m_identity.PrinterDescription = modelLine;

    const std::vector<std::string> items = SplitDelimited(setupRecord, ';');
    CloseSelectedPort();

    if (items.size() == kSetupRecordItems) {
        const std::vector<std::string> paper = SplitDelimited(items[kPaperItem], ',');
        ui->Cbo_PaperType->setCurrentIndex(itemOfCode(elementAt(paper, 0), kPaperTypeCodes));
        ui->Cbo_PrintType->setCurrentIndex(
            itemOfCode(items[kPrintMethodItem], kPrintMethodCommands));
        ui->Ed_Label_H->setText(fromAnsi(elementAt(paper, 1)));
        ui->Ed_Label_W->setText(fromAnsi(CharactersThreeToSeven(items[2])));
        ui->Ed_GapFeed->setText(fromAnsi(elementAt(paper, 2)));
        ui->Ed_GapOut->setText(fromAnsi(elementAt(paper, 3)));
        ui->Ed_Speed->setText(fromAnsi(CharactersThreeToSeven(items[0])));
        ui->Ed_Dark->setText(fromAnsi(CharactersThreeToSeven(items[1])));
        ui->Ed_Rewind->setText(fromAnsi(CharactersThreeToSeven(items[5])));
    }

    setStatus("Read Time: " + timeStamp() + " (" + QString::number(items.size()) +
              ")  Printer: " + fromAnsi(m_identity.PrinterDescription) +
              "  USBID: " + fromAnsi(m_identity.PrinterSerial));
    ApplyPaperTypeCaptions();
}

void TFrmSample::ApplyPaperTypeCaptions() {
    const int paperType = ui->Cbo_PaperType->currentIndex();
    if (paperType < 0 || paperType >= static_cast<int>(std::size(kGapFieldsLayouts)))
        return;
    const GapFieldsLayout &layout = kGapFieldsLayouts[paperType];
    ui->Ed_GapFeed->setVisible(layout.feedShown);
    ui->Lbl_GapFeed->setText(QString::fromUtf8(layout.feedCaption));
    ui->Ed_GapOut->setVisible(layout.outShown);
    ui->Lbl_GapOut->setText(QString::fromUtf8(layout.outCaption));
    if (paperType == kGapPaperType) {
        ui->Ed_GapOut->setText(QStringLiteral("0"));
        // Gap labels need a gap: a reported 0 falls back to the design value.
        if (trimmedOfBlanksAndControls(ui->Ed_GapFeed->text()) == u"0")
            ui->Ed_GapFeed->setText(QStringLiteral("3"));
    }
}

void TFrmSample::PaperTypeChange() {
    ApplyPaperTypeCaptions();
}

void TFrmSample::Btn_ReadClick() {
    ReadPrinterConfig();
}

// Each field is read right before the command that carries it.
void TFrmSample::SendLabelSetup() {
    const QChar separator = decimalSeparator();
    auto decimal = [separator](const QLineEdit *field) {
        return ParseFloatOrZero(field->text(), separator);
    };
    auto integer = [](const QLineEdit *field) { return ParseIntOrZero(field->text()); };

    const long double height = decimal(ui->Ed_Label_H);
    const long double gap = decimal(ui->Ed_GapFeed);
    const long double extra = decimal(ui->Ed_GapOut);
    PrnSetLabelHeightGap(ui->Cbo_PaperType->currentIndex(), height, gap, extra);
    PrnSetLabelWidth(integer(ui->Ed_Label_W));
    PrnSetDarkness(integer(ui->Ed_Dark));
    PrnSetSpeed(integer(ui->Ed_Speed));
    PrnSetPageCount(integer(ui->Ed_PageNo));
    PrnSetCopyCount(integer(ui->Ed_CopyNo));

    m_identity.DotsPerMm = resolutionFactor(ui->Cbo_Dpi->currentText());
    const long double factor = m_identity.DotsPerMm;
    PrnSetOffsetX(TruncateToInt(decimal(ui->Ed_X) * factor));
    PrnSetOffsetY(TruncateToInt(decimal(ui->Ed_Y) * factor));
    PrnSetRightOffset(TruncateToInt(decimal(ui->Ed_Sx) * factor));
    PrnSetStartOffset(TruncateToInt(decimal(ui->Ed_Sy) * factor));
    PrnSetStopPosition(TruncateToInt(decimal(ui->Ed_Rewind)));

    const int printMethod = ui->Cbo_PrintType->currentIndex();
    if (printMethod >= 0 && printMethod < static_cast<int>(std::size(kPrintMethodCommands)))
        PrnSendCommand(kPrintMethodCommands[printMethod]);
}

void TFrmSample::Btn_SetupClick() {
    OpenSelectedPort();
    SendLabelSetup();
    CloseSelectedPort();
    setStatus("Setup Time: " + timeStamp());
    ApplyPaperTypeCaptions();
}
