#include "CommandFile.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

[[noreturn]] void fileError(const QString &what, const QString &path, const QFile &file) {
    throw std::runtime_error(
        QStringLiteral("%1 \"%2\". %3").arg(what, path, file.errorString()).toStdString());
}

} // namespace

void openForReading(QFile &file) {
    if (!file.open(QIODevice::ReadOnly))
        fileError(QStringLiteral("Cannot open file"), file.fileName(), file);
}

void readBlock(QFile &file, QByteArray &block, qint64 size) {
    block.resize(size);
    const qint64 count = file.read(block.data(), size);
    if (count < 0)
        fileError(QStringLiteral("Cannot read file"), file.fileName(), file);
    block.resize(count);
}

CommandFileSend::CommandFileSend(const QString &path) : m_file(path) {
    // Only a regular file counts: a directory is no file, and a pipe or device could block.
    if (!QFileInfo(path).isFile())
        throw std::runtime_error("The command file is gone.");
    openForReading(m_file);
    m_size = m_file.size();
    m_modified = m_file.fileTime(QFileDevice::FileModificationTime);
    if (static_cast<std::uint64_t>(m_size) > kLargestCommandFile)
        throw std::runtime_error("The command file is too large for one send.");
    readBlock(m_file, m_block, kSendBlockSize);
    if (m_block.size() > m_size)
        throw std::runtime_error("The command file grew while it was sent.");
}

// Read to its end, not to the size it had: more bytes than that, or fewer, mean another program
// is changing the file.
void CommandFileSend::sendAll(const std::function<bool(std::string_view)> &send) {
    qint64 sent = 0;
    for (;;) {
        if (!send(viewOf(m_block)))
            throw std::runtime_error("The printer did not take the command file.");
        sent += m_block.size();
        if (sent == m_size)
            break;
        readBlock(m_file, m_block, kSendBlockSize);
        if (m_block.isEmpty())
            throw std::runtime_error("The command file shrank while it was sent.");
        if (sent + m_block.size() > m_size)
            throw std::runtime_error("The command file grew while it was sent.");
    }
    if (m_file.size() != m_size || m_file.fileTime(QFileDevice::FileModificationTime) != m_modified)
        throw std::runtime_error("The command file changed while it was sent.");
}
