// Command files as the terminal sends them: whole, byte for byte, a block at a time, and never
// counted as sent when they could not be read to their end or changed while they went out.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>
#include <string_view>

// Each block is one send: memory stays flat whatever the file's size, and the printer library
// only ever reads our own buffer, which nobody can truncate under it as they can a mapped file.
inline constexpr qint64 kSendBlockSize = 1024 * 1024;
// The most the library's one send carries: its count is a 32-bit integer.
inline constexpr std::uint64_t kLargestCommandFile = INT32_MAX;

// Both throw std::runtime_error with the file's name and the system's reason.
void openForReading(QFile &file);
// Fills block with up to size bytes from where the file stands.
void readBlock(QFile &file, QByteArray &block, qint64 size);

inline std::string_view viewOf(const QByteArray &bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

class CommandFileSend {
  public:
    // Opens the file and reads its first block before any printer is asked for anything, so a
    // file that is gone, is no regular file, cannot be read or is too large throws here.
    explicit CommandFileSend(const QString &path);

    // Hands every block to send in turn; throws when a send fails, or when the file grew,
    // shrank or was rewritten while it went out (seen by its size and modification time).
    void sendAll(const std::function<bool(std::string_view)> &send);

  private:
    QFile m_file;
    qint64 m_size = 0;
    QDateTime m_modified;
    QByteArray m_block;
};
