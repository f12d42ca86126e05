/*
 * Turns the label page's fields into setup commands and sends them over a connection that the
 * caller must already have opened. Sizes, darkness, speed and counts go first, then the offsets
 * converted to dots, and the print method last. The conversion factor comes from the resolution
 * box and is also stored in m_identity, where it replaces the value of the last read.
 */
#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "ConfigReply.h"
#include "FPrinter.h"
#include "LocaleDecimal.h"
#include "NumberText.h"
#include "Resolutions.h"

#include <iterator>

namespace {

// The loop does not stop at a match, so the last matching entry wins. Text that matches none gives
// 1, which leaves the offsets unscaled.
int32_t resolutionFactor(const QString &dpiText) {
    int32_t factor = 1;
    for (const Resolution &resolution : kResolutions)
        if (dpiText.contains(QLatin1String(resolution.dpi.data(), resolution.dpi.size())))
            factor = resolution.dotsPerMm;
    return factor;
}

} // namespace

// The label page's setup, sent before the labels of the test, the demonstrations and the
// setup button; each field is read right before the command that carries it.
void TFrmSample::SendLabelSetup() {
    const QChar separator = localeDecimalSeparator();
    auto decimal = [separator](const QLineEdit *field) {
        return ParseFloatOrZero(field->text(), separator);
    };
    auto integer = [](const QLineEdit *field) { return ParseIntOrZero(field->text()); };

    const long double height = decimal(ui->Ed_Label_H);
    const long double gap = decimal(ui->Ed_GapFeed);
    const long double extra = decimal(ui->Ed_GapOut);
    sent(PrnSetLabelHeightGap(ui->Cbo_PaperType->currentIndex(), height, gap, extra));
    sent(PrnSetLabelWidth(integer(ui->Ed_Label_W)));
    sent(PrnSetDarkness(integer(ui->Ed_Dark)));
    sent(PrnSetSpeed(integer(ui->Ed_Speed)));
    sent(PrnSetPageCount(integer(ui->Ed_PageNo)));
    sent(PrnSetCopyCount(integer(ui->Ed_CopyNo)));

    m_identity.DotsPerMm = resolutionFactor(ui->Cbo_Dpi->currentText());
    const long double factor = m_identity.DotsPerMm;
    // Whole dots only: 1.3 mm at 8 dots per mm is 10.4, sent as 10.
    sent(PrnSetOffsetX(TruncateToInt(decimal(ui->Ed_X) * factor)));
    sent(PrnSetOffsetY(TruncateToInt(decimal(ui->Ed_Y) * factor)));
    sent(PrnSetRightOffset(TruncateToInt(decimal(ui->Ed_Sx) * factor)));
    sent(PrnSetStartOffset(TruncateToInt(decimal(ui->Ed_Sy) * factor)));
    sent(PrnSetStopPosition(TruncateToInt(decimal(ui->Ed_Rewind))));

    const int printMethod = ui->Cbo_PrintType->currentIndex();
    // With no method selected the index is -1, and no method command goes out.
    if (printMethod >= 0 && printMethod < static_cast<int>(std::size(kPrintMethodCommands)))
        sent(PrnSendCommand(kPrintMethodCommands[printMethod]));
}
