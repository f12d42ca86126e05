#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "BoxText.h"
#include "CommandFile.h"
#include "FPrinter.h"
#include "Presets.h"
#include "ShownText.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace {

const QString kCommandFileFilter = QStringLiteral("选择指令文件|*.prn;*.txt");
const QString kFileSendFailed = QStringLiteral("传送文件出错");
const QString kFileSendFailedCaption = QStringLiteral("Error 1011");

// The text box breaks lines with LF; the printer language, and the platform's own text boxes,
// end a line with CR LF.
std::string commandFromBox(QString text) {
    return toAnsi(text.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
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
    // Only the beginning is read: the box shows no more of it.
    QFile file(*path);
    openForReading(file);
    const qint64 size = file.size();
    QByteArray start;
    readBlock(file, start, static_cast<qint64>(kShownTextLimit));
    ui->Rich_Reply->setPlainText(
        BoxText(viewOf(start), static_cast<std::uint64_t>(std::max<qint64>(size, start.size()))));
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
    ui->Rich_Reply->setPlainText(BoxText(reply, reply.size()));
    setStatus("Read Time: " + timeStamp());
}

// Every way a command file fails to go out whole ends in the same message: the file vanished,
// cannot be read, is too large for the library, changed while it was sent, or the printer could
// not be reached or stopped taking it.
void TFrmSample::SendCommandFile() {
    // The raw text: the plain-text view would turn a no-break space in a file name into a blank.
    const QString path = ui->Rich_Cmd->document()->toRawText();
    try {
        sendFileBlocks(path);
    } catch (const std::exception &) {
        m_services.dialogs->messageBox(this, {kFileSendFailed, kFileSendFailedCaption,
                                              MessageBoxRequest::Buttons::Ok,
                                              MessageBoxRequest::Icon::None});
    }
}

void TFrmSample::sendFileBlocks(const QString &path) {
    CommandFileSend file(path);
    Connection connection(*this);
    file.sendAll([](std::string_view block) { return PrnSendBuffer(block) > 0; });
    connection.close();
}
