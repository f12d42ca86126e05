#include "link/Transcript.h"

#include <QDateTime>

namespace {

constexpr const char *kRunBegins = "began a new run";

std::string now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

std::string hexBytes(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        if (!hex.empty())
            hex += ' ';
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

} // namespace

std::string escapedBytes(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        if (byte == '\r')
            text += "\\r";
        else if (byte == '\n')
            text += "\\n";
        else if (byte == '\t')
            text += "\\t";
        else if (byte == '\\')
            text += "\\\\";
        else if (byte >= 0x20 && byte < 0x7F)
            text += static_cast<char>(byte);
        else
            text += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
    }
    return text;
}

Transcript::Transcript(const std::string &path) : m_file(path, std::ios::binary | std::ios::app) {
    if (m_file.is_open())
        m_file << now() << " tarnwick " << kRunBegins << "\n" << std::flush;
}

void Transcript::record(const std::string &connection, Direction direction,
                        std::string_view bytes) {
    std::lock_guard lock(m_writing);
    m_file << now() << ' ' << connection << ' '
           << (direction == Direction::Sent ? "sent " : "received ") << bytes.size()
           << " bytes\n  text: " << escapedBytes(bytes) << "\n  hex:  " << hexBytes(bytes) << "\n";
    m_file.flush();
}

void Transcript::note(const std::string &connection, const std::string &event) {
    std::lock_guard lock(m_writing);
    m_file << now() << ' ' << connection << ' ' << event << "\n";
    m_file.flush();
}
