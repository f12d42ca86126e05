#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "BoxText.h"
#include "FPrinter.h"
#include "Presets.h"
#include "ShownText.h"

#include <QDateTime>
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

// A command file goes out a block at a time, each block one send of the library: memory stays
// flat whatever the file's size, and the library only ever reads our own buffer, which nobody
// can truncate under it as they can a mapped file.
constexpr qint64 kSendBlockSize = 1024 * 1024;

// The text box breaks lines with LF; the printer language, and the platform's own text boxes,
// end a line with CR LF.
std::string commandFromBox(QString text) {
    return toAnsi(text.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

[[noreturn]] void fileError(const QString &what, const QString &path, const QFile &file) {
    throw std::runtime_error(
        QStringLiteral("%1 \"%2\". %3").arg(what, path, file.errorString()).toStdString());
}

void openForReading(QFile &file) {
    if (!file.open(QIODevice::ReadOnly))
        fileError(QStringLiteral("Cannot open file"), file.fileName(), file);
}

// Fills `block` with up to `size` bytes from where the file stands.
void readBlock(QFile &file, QByteArray &block, qint64 size) {
    block.resize(size);
    const qint64 count = file.read(block.data(), size);
    if (count < 0)
        fileError(QStringLiteral("Cannot read file"), file.fileName(), file);
    block.resize(count);
}

std::string_view viewOf(const QByteArray &bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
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
        BoxText(viewOf(start), static_cast<std::uint64_t>(std::max(size, start.size()))));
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
    // Only a regular file counts: a directory is no file, and a pipe or device could block.
    if (!QFileInfo(path).isFile())
        throw std::runtime_error("The command file is gone.");
    QFile file(path);
    openForReading(file);
    const qint64 size = file.size();
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    if (static_cast<std::uint64_t>(size) > kMaxBufferSize)
        throw std::runtime_error("The command file is too large for one send.");
    // Read to its end, not to the size it had: more bytes than that, or fewer, mean another
    // program is changing the file. The first block is read before the printer is asked for
    // anything, so a file that cannot be read sends nothing at all.
    QByteArray block;
    qint64 sent = 0;
    const auto checkFits = [&] {
        if (sent + block.size() > size)
            throw std::runtime_error("The command file grew while it was sent.");
    };
    readBlock(file, block, kSendBlockSize);
    checkFits();
    Connection connection(*this);
    for (;;) {
        if (PrnSendBuffer(viewOf(block)) <= 0)
            throw std::runtime_error("The printer did not take the command file.");
        sent += block.size();
        if (sent == size)
            break;
        readBlock(file, block, kSendBlockSize);
        if (block.isEmpty())
            throw std::runtime_error("The command file shrank while it was sent.");
        checkFits();
    }
    if (file.size() != size || file.fileTime(QFileDevice::FileModificationTime) != modified)
        throw std::runtime_error("The command file changed while it was sent.");
    connection.close();
}
