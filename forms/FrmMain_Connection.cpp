// The connection every handler uses: opened from the port page, closed on every path, and
// the library's failure reasons read back for the error message.
#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "FPrinter.h"
#include "SendFailure.h"

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace {
constexpr int32_t kUsbPort = 6;
constexpr int32_t kFirstParallelPort = 0;
constexpr int32_t kSecondParallelPort = 5;
} // namespace

namespace {

bool firstParallelEntry(const QComboBox *box) {
    // Typed text that is no entry leaves no entry selected and goes to the second port.
    return box->currentIndex() == 0 && box->currentText() == box->itemText(0);
}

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
    if (ui->RBtn_LPT->isChecked())
        return PrnOpenPort(firstParallelEntry(ui->Cbo_LPT) ? kFirstParallelPort
                                                           : kSecondParallelPort);
    if (ui->RBtn_Driver->isChecked())
        return PrnOpenDriver(ui->Cbo_Driver->currentIndex() >= 0
                                 ? toAnsi(ui->Cbo_Driver->currentText())
                                 : std::string());
    if (ui->RBtn_NET->isChecked())
        return PrnOpenNet(toAnsi(ui->Ed_IP->text()), toAnsi(ui->Ed_NetPort->text()));
    return 0;
}

QString TFrmSample::selectedPortName() const {
    if (ui->RBtn_USB->isChecked())
        return QStringLiteral("USB");
    if (ui->RBtn_COM->isChecked())
        return QStringLiteral("%1 at %2 baud")
            .arg(ui->Cbo_COM->currentText(), ui->Cbo_Baud->currentText());
    if (ui->RBtn_LPT->isChecked())
        return firstParallelEntry(ui->Cbo_LPT) ? QStringLiteral("LPT1") : QStringLiteral("LPT2");
    if (ui->RBtn_Driver->isChecked())
        return QStringLiteral("the print queue \"%1\"")
            .arg(ui->Cbo_Driver->currentIndex() >= 0 ? ui->Cbo_Driver->currentText() : QString());
    if (ui->RBtn_NET->isChecked())
        return ui->Ed_IP->text() + QLatin1Char(':') + ui->Ed_NetPort->text();
    return QString();
}

void TFrmSample::sent(int32_t result) const {
    if (result > 0)
        return;
    const int error = errno;
    if (m_connection != nullptr && m_connection->m_onFailure == OnFailure::GoOn)
        return;
    const QString name = m_connection != nullptr ? m_connection->m_name : selectedPortName();
    throw std::runtime_error(QStringLiteral("Cannot send to the printer on %1: %2.")
                                 .arg(name, QString::fromStdString(sendFailureReason(error)))
                                 .toStdString());
}

// An open that fails part way (a port reached, its baud rate refused) is closed as well. An
// open that fails leaves nothing to close: the library closes its previous connection first.
TFrmSample::Connection::Connection(TFrmSample &form, OnFailure onFailure)
    : m_form(form), m_onFailure(onFailure), m_name(form.selectedPortName()) {
    int32_t openResult = 0;
    try {
        openResult = form.OpenSelectedPort();
    } catch (...) {
        PrnClosePort();
        throw;
    }
    if (openResult <= 0 && m_onFailure == OnFailure::Report) {
        m_held = false;
        throw std::runtime_error(
            QStringLiteral("Cannot reach the printer on %1: the connection could not be opened.")
                .arg(m_name)
                .toStdString());
    }
    // A reason left from an earlier call must not be taken for this connection's.
    errno = 0;
    form.m_connection = this;
}

// Leaving by an error: that error is the one reported.
TFrmSample::Connection::~Connection() {
    if (m_form.m_connection == this)
        m_form.m_connection = nullptr;
    if (std::exchange(m_held, false))
        PrnClosePort();
}

// The close is where the library finds out whether the printer took everything.
void TFrmSample::Connection::close() {
    if (!std::exchange(m_held, false))
        return;
    const int32_t result = PrnClosePort();
    m_form.sent(result);
    if (m_form.m_connection == this)
        m_form.m_connection = nullptr;
}
