#include "link/PrinterLink.h"

#include "ReplyChunks.h"
#include "SendFailure.h"
#include "connection/Connection.h"
#include "connection/OpenTarget.h"
#include "connection/PortTarget.h"
#include "connection/PrintQueueJob.h"
#include "connection/Settings.h"
#include "system/OpenFailure.h"

#include <array>
#include <cerrno>
#include <optional>

namespace {

constexpr const char *kLineEnd = "\r\n";

std::unique_ptr<pelcom::Connection> openConnection(const PrinterName &name, std::string &error) {
    using Kind = PrinterName::Kind;
    if (name.kind == Kind::Queue)
        return pelcom::openQueueJob(name.queue, pelcom::timingFromEnvironment());
    pelcom::Target target;
    if (name.kind == Kind::Network) {
        target.kind = pelcom::Target::Kind::Tcp;
        target.host = name.host;
        target.port = name.port;
    } else if (name.kind == Kind::Usb && !name.device.empty()) {
        target.device = name.device;
    } else if (auto found = pelcom::targetForPort(name.portKey)) {
        target = *found;
    } else {
        error = name.portKey == "USB"
                    ? pelcom::kNoUsbDeviceReason
                    : "PELCOM32_" + name.portKey + " is neither a device path nor tcp://HOST:PORT";
        return nullptr;
    }
    auto connection = pelcom::openTarget(
        target, name.kind == Kind::Serial ? pelcom::LineSetup::Serial : pelcom::LineSetup::None);
    if (connection && name.kind == Kind::Serial && !connection->setBaudRate(name.baudRate)) {
        error = "the serial line does not take " + std::to_string(name.baudRate) + " baud";
        return nullptr;
    }
    return connection;
}

} // namespace

std::unique_ptr<PrinterLink> PrinterLink::open(const PrinterName &name, Transcript *transcript,
                                               std::string &error, Reports reports) {
    std::string why;
    std::optional<pelcom::QuietOpenFailures> quiet;
    if (reports == Reports::Quiet)
        quiet.emplace();
    std::unique_ptr<pelcom::Connection> connection = openConnection(name, why);
    quiet.reset();
    if (!connection) {
        const std::string meant = portNameHint(name);
        error = "Cannot reach the printer on " + name.text + ": " +
                (why.empty() ? "the connection could not be opened" : why) +
                (meant.empty() ? "" : " (did you mean " + meant + "?)") + ".";
        if (transcript)
            transcript->note(name.text, "could not be opened");
        return nullptr;
    }
    if (transcript)
        transcript->note(name.text, "opened");
    return std::unique_ptr<PrinterLink>(
        new PrinterLink(std::move(connection), name.text, transcript));
}

PrinterLink::PrinterLink(std::unique_ptr<pelcom::Connection> connection, std::string label,
                         Transcript *transcript)
    : m_connection(std::move(connection)), m_label(std::move(label)), m_transcript(transcript) {}

PrinterLink::~PrinterLink() {
    close();
}

bool PrinterLink::sendCommand(const std::string &command) {
    return sendBytes(command + kLineEnd);
}

bool PrinterLink::sendBytes(std::string_view bytes) {
    if (!m_connection) {
        m_error = ENOTCONN;
        return false;
    }
    if (m_transcript)
        m_transcript->record(m_label, Transcript::Direction::Sent, bytes);
    errno = 0;
    if (m_connection->write(bytes))
        return true;
    m_error = errno;
    return false;
}

std::string PrinterLink::receiveReply() {
    std::string reply;
    m_replyCut.reset();
    if (!m_connection)
        return reply;
    std::array<char, kReplyChunkBytes> buffer{};
    for (int chunk = 0; chunk < kMostReplyChunks; ++chunk) {
        const std::size_t received = m_connection->read(buffer.data(), buffer.size());
        if (received == 0) {
            switch (m_connection->replyEnd()) {
            case pelcom::ReplyEnd::Quiet:
                break;
            case pelcom::ReplyEnd::StreamEnded:
                m_replyCut = "the printer ended the connection in the middle of it";
                break;
            case pelcom::ReplyEnd::ReplyLimit:
                m_replyCut = "the reply limit passed";
                break;
            }
            return reply;
        }
        if (m_transcript)
            m_transcript->record(m_label, Transcript::Direction::Received,
                                 std::string_view(buffer.data(), received));
        reply.append(buffer.data(), received);
    }
    m_replyCut = "it ran on past the " + std::to_string(reply.size()) + " bytes a reply may have";
    return reply;
}

bool PrinterLink::close() {
    if (!m_connection)
        return m_error == 0;
    errno = 0;
    const bool delivered = m_connection->finish();
    if (!delivered)
        m_error = errno;
    m_connection.reset();
    if (m_transcript)
        m_transcript->note(m_label, delivered ? "closed" : "closed: " + failure());
    return delivered;
}

std::string PrinterLink::failure() const {
    return sendFailureReason(m_error);
}
