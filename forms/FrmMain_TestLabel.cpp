#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "FPrinter.h"
#include "TestLabel.h"

void TFrmSample::Btn_TestClick() {
    // The setup sent below may change the resolution; this label keeps the one it started with.
    const TestLabelPrinter printer{m_identity.PrinterDescription, m_identity.PrinterSerial,
                                   m_identity.DotsPerMm};
    Connection connection(*this);
    SendLabelSetup();
    printLabel([&] {
        PrnTestLabelElements(printer, toAnsi(QStringLiteral("打印测试 : ") + timeStamp()),
                             toAnsi(m_services.endpoints.lookupBase),
                             [this](int32_t result) { sent(result); });
    });
    connection.close();
    setStatus(fromAnsi(m_identity.PrinterModel) + QStringLiteral(" Test Print Time: ") +
              timeStamp());
}
