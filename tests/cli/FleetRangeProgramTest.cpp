// Which printers a fleet holds and how many are worked at once: ranges of any prefix, ranges
// that overlap, a named printer inside a range, one host on two ports, a scan on another port,
// and --jobs as the most connections open at the same time.
#include "FixedReplyPrinter.h"
#include "Replies.h"
#include "TarnwickProgram.h"
#include "VPrinterFleet.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace cli_test {
namespace {

QJsonObject objectOf(const std::string &line) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

std::set<std::string> printersIn(const std::string &out) {
    std::set<std::string> printers;
    for (const std::string &line : lines(out))
        if (const QJsonObject object = objectOf(line); object.contains("printer"))
            printers.insert(object["printer"].toString().toStdString());
    return printers;
}

QJsonObject summaryOf(const std::string &out) {
    const std::vector<std::string> all = lines(out);
    return all.empty() ? QJsonObject() : objectOf(all.back())["summary"].toObject();
}

struct Listing {
    const char *what;
    std::vector<std::string> printers; // "B." stands for the fleet's block
    std::vector<std::string> worked;
};

const Listing kListings[] = {
    {"a /31 is both its addresses", {"B.6/31"}, {"B.6", "B.7"}},
    {"a /32 is its one address", {"B.9/32"}, {"B.9"}},
    {"overlapping ranges give each address once",
     {"B.0/29", "B.4/30", "B.2/31"},
     {"B.1", "B.2", "B.3", "B.4", "B.5", "B.6"}},
    {"a named printer inside a range is worked once, as named", {"B.0/30", "B.2"}, {"B.2", "B.1"}},
    {"one host on two ports is two printers",
     {"B.1:9100", "B.1:9101", "B.0/30"},
     {"B.1:9100", "B.1:9101", "B.2"}},
};

TEST(FleetRangeProgramTest, EachAddressOfTheRangesAndEachPrinterNamedIsWorkedOnce) {
    QString block;
    const auto fleet = pelcom_test::fleetOnFreeBlock({"--fleet", "16"}, block);
    ASSERT_TRUE(fleet) << "port 9100 taken on every block tried";
    QTemporaryDir folder;
    auto onBlock = [&block](std::string text) {
        return text.starts_with("B.") ? block.toStdString() + text.substr(2) : text;
    };
    for (const Listing &row : kListings) {
        SCOPED_TRACE(row.what);
        std::vector<std::string> arguments{"read", "--json"};
        std::transform(row.printers.begin(), row.printers.end(), std::back_inserter(arguments),
                       onBlock);
        std::set<std::string> wanted;
        std::transform(row.worked.begin(), row.worked.end(), std::inserter(wanted, wanted.end()),
                       onBlock);
        const Finished read = runTarnwick(arguments, folder.path().toStdString());
        EXPECT_EQ(printersIn(read.out), wanted) << read.out;
        EXPECT_EQ(summaryOf(read.out)["printers"].toInt(), static_cast<int>(row.worked.size()));
    }
}

TEST(FleetRangeProgramTest, AScanReachesThePortItIsGiven) {
    FixedReplyPrinter printer(kFactoryReply);
    QTemporaryDir folder;
    const Finished scan = runTarnwick({"scan", "127.0.0.1/32", "--port", printer.port(), "--json"},
                                      folder.path().toStdString());
    EXPECT_EQ(scan.status, 0) << scan.err;
    const std::vector<std::string> all = lines(scan.out);
    ASSERT_EQ(all.size(), 2u) << scan.out;
    const QJsonObject found = objectOf(all[0]);
    EXPECT_EQ(found["printer"], QString::fromStdString("127.0.0.1:" + printer.port()));
    EXPECT_EQ(found["serial"], "TWV0001234");
    EXPECT_EQ(summaryOf(scan.out)["found"], 1);
}

// Printers on ports of 127.0.0.1 that take every connection and never answer, so that each
// stays open until the reader gives up; they count how many are open at the same time.
class HoldingPrinters {
  public:
    explicit HoldingPrinters(int count) {
        for (int i = 0; i < count; ++i) {
            const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t size = sizeof address;
            ::bind(listener, reinterpret_cast<sockaddr *>(&address), size);
            ::listen(listener, 64);
            ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size);
            m_listeners.push_back(listener);
            m_ports.push_back("127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
        }
        m_thread = std::thread([this] { serve(); });
    }
    ~HoldingPrinters() {
        m_stopping = true;
        m_thread.join();
        for (int fd : m_listeners)
            ::close(fd);
    }

    const std::vector<std::string> &names() const { return m_ports; }
    int mostOpenAtOnce() const { return m_most; }

  private:
    void serve() {
        std::vector<int> open;
        while (!m_stopping) {
            std::vector<pollfd> entries;
            for (int fd : open)
                entries.push_back({fd, POLLIN, 0});
            for (int fd : m_listeners)
                entries.push_back({fd, POLLIN, 0});
            if (::poll(entries.data(), entries.size(), 50) <= 0)
                continue;
            // Ends before starts: a reader closes one connection before it opens the next.
            std::vector<int> still;
            for (std::size_t i = 0; i < open.size(); ++i) {
                char buffer[512];
                if ((entries[i].revents & (POLLIN | POLLHUP)) != 0 &&
                    ::read(open[i], buffer, sizeof buffer) <= 0)
                    ::close(open[i]);
                else
                    still.push_back(open[i]);
            }
            open = still;
            for (std::size_t i = entries.size() - m_listeners.size(); i < entries.size(); ++i)
                if ((entries[i].revents & POLLIN) != 0)
                    if (const int connection =
                            ::accept4(entries[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
                        connection >= 0)
                        open.push_back(connection);
            m_most = std::max(m_most.load(), static_cast<int>(open.size()));
        }
        for (int fd : open)
            ::close(fd);
    }

    std::vector<int> m_listeners;
    std::vector<std::string> m_ports;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_most{0};
    std::thread m_thread;
};

TEST(FleetRangeProgramTest, NoMoreThanJobsPrintersAreOpenAtOnce) {
    // Each printer holds its reader for the reply time-out, long beside starting a connection.
    constexpr Timing kHeld{1000, 200, 5000, 2000};
    QTemporaryDir folder;
    for (const int jobs : {1, 3}) {
        SCOPED_TRACE(jobs);
        HoldingPrinters printers(6);
        std::vector<std::string> arguments{"read", "--jobs", std::to_string(jobs)};
        arguments.insert(arguments.end(), printers.names().begin(), printers.names().end());
        const Finished read = runTarnwick(arguments, folder.path().toStdString(), kHeld);
        EXPECT_EQ(read.status, 1) << "none answers";
        EXPECT_EQ(printers.mostOpenAtOnce(), jobs);
    }
}

} // namespace
} // namespace cli_test
