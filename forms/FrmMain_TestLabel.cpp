#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "FPrinter.h"
#include "LabelJob.h"

namespace {
constexpr int32_t kDpiPerDotsPerMm = 25;
} // namespace

// Every position and size is millimetres times the resolution, so the label keeps its layout
// at 200, 300 and 600 dpi.
void TFrmSample::Btn_TestClick() {
    // The setup sent below may change the resolution; this label keeps the one it started with.
    const int32_t d = m_identity.DotsPerMm;
    Connection connection(*this);
    SendLabelSetup();
    printLabel([&] {
        sent(PrnTextOut(4 * d, 5 * d, 3 * d, kLabelFont,
                        toAnsi(QStringLiteral("打印测试 : ") + timeStamp())));
        sent(PrnTextOut(4 * d, 9 * d, 3 * d, kLabelFont,
                        m_identity.PrinterDescription + "  " +
                            std::to_string(kDpiPerDotsPerMm * d) + "Dpi"));
        sent(PrnBarcode("Q", 4 * d, 13 * d, d / 4, d / 2, 5 * d, 0, 1,
                        "USBID:" + m_identity.PrinterSerial));
        sent(PrnSendCommand("Lo,0,0,2494," + std::to_string(4 * d)));
        // The serial goes into the address as the printer reported it.
        sent(PrnQRCode(54 * d, 6 * d, 5, 2, "L", 1, d / 2, 0,
                       toAnsi(m_services.endpoints.lookupBase + QStringLiteral("/sn/?i=")) +
                           m_identity.PrinterSerial));
    });
    connection.close();
    setStatus(fromAnsi(m_identity.PrinterModel) + QStringLiteral(" Test Print Time: ") +
              timeStamp());
}
