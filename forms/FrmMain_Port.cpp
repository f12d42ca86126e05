#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "FPrinter.h"

#include <utility>

namespace {
constexpr int32_t kUsbPort = 6;
constexpr int32_t kFirstParallelPort = 0;
constexpr int32_t kSecondParallelPort = 5;
} // namespace

// The port page is read afresh at every open; the library holds the one connection.
int32_t TFrmSample::OpenSelectedPort() {
    if (ui->RBtn_USB->isChecked())
        return PrnOpenPort(kUsbPort);
    if (ui->RBtn_COM->isChecked()) {
        const QString portName = ui->Cbo_COM->currentText();
        if (!portName.contains(QStringLiteral("COM"), Qt::CaseSensitive))
            return 0;
        int32_t result = PrnOpenUSB(toAnsi(portName));
        PrnSetBaudRate(ui->Cbo_Baud->currentText().toInt());
        return result;
    }
    if (ui->RBtn_LPT->isChecked()) {
        // Typed text that is no entry leaves no entry selected and goes to the second port.
        bool firstEntry = ui->Cbo_LPT->currentIndex() == 0 &&
                          ui->Cbo_LPT->currentText() == ui->Cbo_LPT->itemText(0);
        return PrnOpenPort(firstEntry ? kFirstParallelPort : kSecondParallelPort);
    }
    if (ui->RBtn_Driver->isChecked())
        return PrnOpenDriver(ui->Cbo_Driver->currentIndex() >= 0
                                 ? toAnsi(ui->Cbo_Driver->currentText())
                                 : std::string());
    if (ui->RBtn_NET->isChecked())
        return PrnOpenNet(toAnsi(ui->Ed_IP->text()), toAnsi(ui->Ed_NetPort->text()));
    return 0;
}

// An open that fails part way (a port reached, its baud rate refused) is closed as well.
TFrmSample::Connection::Connection(TFrmSample &form) {
    try {
        m_openResult = form.OpenSelectedPort();
    } catch (...) {
        close();
        throw;
    }
}

TFrmSample::Connection::~Connection() {
    close();
}

void TFrmSample::Connection::close() {
    if (std::exchange(m_held, false))
        PrnClosePort();
}
