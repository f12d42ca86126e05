#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "FPrinter.h"
#include "Presets.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <stdexcept>

namespace {

const QString kCommandFileFilter = QStringLiteral("选择指令文件|*.prn;*.txt");
const QString kFileSendFailed = QStringLiteral("传送文件出错");
const QString kFileSendFailedCaption = QStringLiteral("Error 1011");

// The boxes take their text as a zero-terminated string, so whatever follows a zero byte is
// never shown.
QString boxText(const std::string &bytes) {
    return fromAnsi(bytes.substr(0, bytes.find('\0')));
}

// The text box breaks lines with LF; the printer language, and the platform's own text boxes,
// end a line with CR LF.
std::string commandFromBox(QString text) {
    return toAnsi(text.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

std::string readWholeFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("Cannot read file \"%1\". %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    return bytes.toStdString();
}

} // namespace

void TFrmSample::Cbo_CmdChange() {
    ui->Rich_Cmd->setPlainText(fromAnsi(PresetCommand(ui->Cbo_Cmd->currentIndex())));
    ui->Rich_Cmd->setEnabled(true);
}

void TFrmSample::Btn_myFileClick() {
    std::optional<QString> path = m_services.dialogs->openFileName(this, kCommandFileFilter);
    if (!path)
        return;
    // A pipe or a device would block the window, or never end.
    if (!QFileInfo(*path).isFile())
        throw std::runtime_error(QStringLiteral("\"%1\" is not a file.").arg(*path).toStdString());
    ui->Rich_Reply->setPlainText(boxText(readWholeFile(*path)));
    ui->Rich_Cmd->setPlainText(*path);
    ui->Rich_Cmd->setEnabled(false);
}

void TFrmSample::Btn_ExecuteClick() {
    const QString text = ui->Rich_Cmd->toPlainText();
    if (text.isEmpty())
        return;
    if (!ui->Rich_Cmd->isEnabled()) {
        SendCommandFile();
        return;
    }
    // Converting before opening and showing after closing: nothing that may throw runs while
    // the connection is open.
    const std::string command = commandFromBox(text);
    Connection connection(*this);
    sent(PrnSendCommand(command));
    const std::string reply = PrnReceive();
    connection.close();
    ui->Rich_Reply->setPlainText(boxText(reply));
    setStatus("Read Time: " + timeStamp());
}

void TFrmSample::SendCommandFile() {
    // The raw text: the plain-text view would turn a no-break space in a file name into a blank.
    const QString path = ui->Rich_Cmd->document()->toRawText();
    // Only a regular file counts: a directory is no file, and a pipe or device could block.
    if (!QFileInfo(path).isFile())
        return;
    std::string bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const std::exception &) {
        m_services.dialogs->messageBox(this, {kFileSendFailed, kFileSendFailedCaption,
                                              MessageBoxRequest::Buttons::Ok,
                                              MessageBoxRequest::Icon::None});
        return;
    }
    Connection connection(*this);
    PrnSendBuffer(bytes);
    connection.close();
}
