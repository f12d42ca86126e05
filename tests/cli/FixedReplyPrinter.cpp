#include "FixedReplyPrinter.h"

#include <poll.h>
#include <unistd.h>

namespace cli_test {
namespace {

constexpr const char *kQuery = "^XGET,CONFIG\r\n";
// How often the thread looks whether it is to stop; it never waits on anything longer.
constexpr int kStopCheckMs = 50;

} // namespace

FixedReplyPrinter::FixedReplyPrinter(std::string reply)
    : m_reply(std::move(reply)), m_thread([this] { serve(); }) {}

FixedReplyPrinter::~FixedReplyPrinter() {
    m_stopping = true;
    m_thread.join();
}

std::string FixedReplyPrinter::received() const {
    std::lock_guard lock(m_receiving);
    return m_received;
}

void FixedReplyPrinter::serve() {
    while (!m_stopping) {
        if (!m_server.accept(kStopCheckMs))
            continue;
        serveConnection(m_server.connection());
        m_server.hangUp();
    }
}

// Until the peer ends its side: a printer that closed first would lose what it still sends.
void FixedReplyPrinter::serveConnection(int connection) {
    std::string pending;
    while (!m_stopping) {
        pollfd entry{connection, POLLIN, 0};
        if (::poll(&entry, 1, kStopCheckMs) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(connection, buffer, sizeof buffer);
        if (n <= 0)
            return;
        {
            std::lock_guard lock(m_receiving);
            m_received.append(buffer, static_cast<std::size_t>(n));
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t at; (at = pending.find(kQuery)) != std::string::npos;) {
            pending.erase(0, at + std::string(kQuery).size());
            if (!pelcom_test::writeAll(connection, m_reply))
                return;
        }
        // Keeps only what may still become the start of a query.
        if (pending.size() > std::string(kQuery).size())
            pending.erase(0, pending.size() - std::string(kQuery).size());
    }
}

} // namespace cli_test
