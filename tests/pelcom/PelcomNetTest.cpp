// The library over TCP: connecting, what goes on the wire, and how replies are read.
#include "FPrinter.h"
#include "LibraryFixture.h"
#include "TestIo.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <thread>

namespace pelcom_test {
namespace {

class PelcomNet : public LibraryFixture {
  protected:
    // Opens the library's connection to the server and takes it on the server's side.
    void connect() {
        ASSERT_GT(OpenNet("127.0.0.1", server.port().c_str()), 0);
        ASSERT_TRUE(server.accept());
    }
    int peer() const { return server.connection(); }

    LoopbackServer server;
};

TEST_F(PelcomNet, ConnectsToAListeningPrinter) {
    ASSERT_GT(OpenNet("127.0.0.1", server.port().c_str()), 0);
    EXPECT_TRUE(server.accept());
}

TEST_F(PelcomNet, RefusesBadOrUnreachableAddressesQuickly) {
    struct Case {
        const char *name;
        std::string address;
        std::string port;
    };
    const Case cases[] = {
        {"nothing listens", "127.0.0.1", closedLoopbackPort()},
        // A blank address field must not reach this machine's own listener.
        {"unspecified address", "0.0.0.0", server.port()},
        {"empty address", "", server.port()},
        {"port zero", "127.0.0.1", "0"},
        {"port too large", "127.0.0.1", "65536"},
        {"port not a number", "127.0.0.1", "91x0"},
        {"empty port", "127.0.0.1", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int32_t result = 1;
        auto taken =
            millisecondsTaken([&] { result = OpenNet(c.address.c_str(), c.port.c_str()); });
        EXPECT_LE(result, 0);
        EXPECT_LT(taken, kConnectTimeoutMs) << "waited for a connection that cannot come";
    }
    EXPECT_EQ(OpenNet(nullptr, "9100"), 0);
    EXPECT_FALSE(server.accept(0)) << "the unspecified address reached the local listener";
}

TEST_F(PelcomNet, PutsCommandsAndBuffersOnTheWireExactly) {
    const std::string withZeros("\x00\x01^L\xff\x00", 6);
    struct Case {
        const char *name;
        std::function<int32_t()> send;
        std::string wire;
    };
    const Case cases[] = {
        {"command gets CR LF", [] { return sendcommand("^W54"); }, "^W54\r\n"},
        {"empty command is a bare line end", [] { return sendcommand(""); }, "\r\n"},
        {"line breaks inside a command stay",
         [] { return sendcommand("^XSET,NETCONFIG\r\n^XGET,CONFIG"); },
         "^XSET,NETCONFIG\r\n^XGET,CONFIG\r\n"},
        {"buffer goes as it is, zero bytes included",
         [&] { return sendbuf(withZeros.data(), 5, 6); }, withZeros},
        {"empty buffer sends nothing", [] { return sendbuf("", -1, 0); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        connect();
        EXPECT_GT(c.send(), 0);
        closeport();
        EXPECT_EQ(readUntilClosed(peer()), c.wire);
    }

    // Unusable arguments fail and put nothing on the wire.
    connect();
    EXPECT_EQ(sendbuf("ab", 1, -1), 0);
    EXPECT_EQ(sendbuf(nullptr, 0, 1), 0);
    EXPECT_EQ(sendcommand(nullptr), 0);
    closeport();
    EXPECT_EQ(readUntilClosed(peer()), "");
}

TEST_F(PelcomNet, SendsAndReadsNothingWithoutAConnection) {
    char buffer[16];
    errno = 0;
    EXPECT_LE(sendcommand("^W54"), 0);
    EXPECT_EQ(errno, ENOTCONN); // the window names it in its message
    errno = 0;
    EXPECT_LE(sendbuf("ab", 1, 2), 0);
    EXPECT_EQ(errno, ENOTCONN);
    EXPECT_EQ(RcvBuf(buffer, sizeof buffer), 0);
}

TEST_F(PelcomNet, ReadsAWholeReplyWithoutWaitingForTheTimeOut) {
    // Far longer than the reply takes on any machine: only waiting for it can take this long.
    constexpr int kLongReplyTimeoutMs = 10000;
    setVariable("PELCOM32_REPLY_TIMEOUT_MS", std::to_string(kLongReplyTimeoutMs));
    connect();
    const std::string reply(5000, 'r');
    // The printer answers once it has the query, whenever that is.
    std::thread printer([&] {
        if (readExactly(peer(), 14) == "^XGET,CONFIG\r\n")
            writeAll(peer(), reply);
    });
    ASSERT_GT(sendcommand("^XGET,CONFIG"), 0);
    std::string read;
    auto taken = millisecondsTaken([&] { read = PrnReceive(); });
    printer.join();

    EXPECT_EQ(read, reply); // 2049 + 2049 + 902, then nothing
    EXPECT_LT(taken, kLongReplyTimeoutMs);
    // Done talking, so the close need not give it the long time-out for a last word.
    EXPECT_TRUE(endSending(peer()));
}

TEST_F(PelcomNet, SilentPrinterCostsTheReplyTimeOutOnce) {
    // A reply limit far beyond the default leaves the wait for a first byte as it was.
    setVariable("PELCOM32_REPLY_LIMIT_MS", "20000");
    connect();
    ASSERT_GT(sendcommand("~S,CANCEL"), 0);
    std::string read;
    auto firstRead = millisecondsTaken([&] { read = PrnReceive(); });
    EXPECT_EQ(read, "");
    EXPECT_GE(firstRead, kReplyTimeoutMs - 10);
    EXPECT_LT(firstRead, kHeadroom * kReplyTimeoutMs);

    // Without a new send there is no reply to wait for: only the quiet gap, a twentieth of it.
    auto laterRead = millisecondsTaken([&] { read = PrnReceive(); });
    EXPECT_LT(laterRead, kReplyTimeoutMs);
}

TEST_F(PelcomNet, NeverPlacesMoreThanTheSizeAndLosesNothing) {
    // A byte at a time is the smallest buffer a caller can give.
    for (const std::size_t size : {std::size_t{7}, std::size_t{1}}) {
        SCOPED_TRACE(size);
        connect();
        ASSERT_GT(sendcommand("~HS"), 0);
        ASSERT_TRUE(writeAll(peer(), "0123456789abcdefghij"));
        char buffer[16];
        std::string collected;
        for (;;) {
            std::memset(buffer, '#', sizeof buffer);
            int32_t count = RcvBuf(buffer, static_cast<int32_t>(size));
            if (count <= 0)
                break;
            ASSERT_LE(count, static_cast<int32_t>(size));
            EXPECT_EQ(std::string(buffer + size, sizeof buffer - size),
                      std::string(sizeof buffer - size, '#'));
            collected.append(buffer, static_cast<std::size_t>(count));
        }
        EXPECT_EQ(collected, "0123456789abcdefghij");
    }
}

TEST_F(PelcomNet, OpeningAgainClosesThePreviousConnection) {
    connect();
    LoopbackServer second;
    ASSERT_GT(OpenNet("127.0.0.1", second.port().c_str()), 0);
    ASSERT_TRUE(second.accept());
    EXPECT_EQ(readUntilClosed(peer()), "");

    ASSERT_GT(sendcommand("^P1"), 0);
    EXPECT_EQ(readExactly(second.connection(), 5), "^P1\r\n");

    // A failed open leaves nothing open either.
    EXPECT_LE(OpenNet("127.0.0.1", closedLoopbackPort().c_str()), 0);
    EXPECT_EQ(readUntilClosed(second.connection()), "");
    EXPECT_LE(sendcommand("^P1"), 0);
}

TEST_F(PelcomNet, PrinterHangingUpFailsTheSendInsteadOfEndingTheProgram) {
    connect();
    server.hangUp();
    std::string block(1 << 20, 'x');
    int32_t result = 1;
    for (int i = 0; i < 8 && result > 0; ++i)
        result = sendbuf(block.data(), static_cast<int32_t>(block.size()) - 1,
                         static_cast<int32_t>(block.size()));
    EXPECT_LE(result, 0);
}

TEST_F(PelcomNet, CloseDeliversEverythingAlthoughThePrinterHadAnswered) {
    connect();
    // A printer with a small input buffer: most of the job is still on its way at the close.
    ASSERT_TRUE(setReceiveBuffer(peer(), 16 * 1024));
    // The printer's greeting stays unread, as a reply the window never asked for would.
    ASSERT_TRUE(writeAll(peer(), "READY\r\n"));
    const std::string job(4 * 1024 * 1024, 'j');
    std::string received;
    std::thread printer([&] { received = readUntilClosed(peer(), 10000); });
    EXPECT_GT(
        sendbuf(job.data(), static_cast<int32_t>(job.size()) - 1, static_cast<int32_t>(job.size())),
        0);
    closeport();
    printer.join();
    EXPECT_EQ(received.size(), job.size());
}

TEST_F(PelcomNet, CloseGivesThePrinterItsLastWordEvenBeyondTheWriteTimeOut) {
    // A slow printer's settings: it may take long to answer, but takes data at once.
    setVariable("PELCOM32_REPLY_TIMEOUT_MS", "1500");
    setVariable("PELCOM32_WRITE_TIMEOUT_MS", "300");
    connect();
    ASSERT_GT(sendcommand("~S,CANCEL"), 0);
    ASSERT_EQ(readExactly(peer(), 11), "~S,CANCEL\r\n");
    errno = 0;
    EXPECT_GT(closeport(), 0) << "a command the printer took was reported as lost, errno " << errno;
}

TEST_F(PelcomNet, CloseFailsWhenThePrinterHungUpBeforeTakingTheCommand) {
    connect();
    const unsigned libraryPort = remotePort(peer());
    ASSERT_NE(libraryPort, 0u);
    const auto printerPort = static_cast<unsigned>(std::stoul(server.port()));
    server.hangUp();
    // The command goes out only once the library's side has seen the printer's end of stream,
    // so the printer's system answers it with a reset and nothing reads it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!inCloseWait(libraryPort, printerPort) && std::chrono::steady_clock::now() < end)
        std::this_thread::yield();
    ASSERT_TRUE(inCloseWait(libraryPort, printerPort));

    EXPECT_GT(sendcommand("~S,CANCEL"), 0) << "the system takes it into its buffer";
    errno = 0;
    EXPECT_EQ(closeport(), 0) << "a command no printer took was reported as delivered";
    EXPECT_EQ(errno, ECONNRESET);
}

TEST_F(PelcomNet, CloseFailsWhenThePrinterEndedItsStreamWithTheJobUnread) {
    if (std::string_view(PELCOM32_TEST_SYSTEM) == "Windows")
        GTEST_SKIP() << "Wine does not say what the printer's system acknowledged";
    setVariable("PELCOM32_WRITE_TIMEOUT_MS", "300");
    connect();
    // A printer that reads nothing: most of the job waits, unacknowledged, in our send queue.
    ASSERT_TRUE(setReceiveBuffer(peer(), 16 * 1024));
    const std::string job(256 * 1024, 'j');
    ASSERT_GT(
        sendbuf(job.data(), static_cast<int32_t>(job.size()) - 1, static_cast<int32_t>(job.size())),
        0);
    // Its end of stream is already there when the close looks, with the job still unread.
    ASSERT_TRUE(endSending(peer()));
    errno = 0;
    EXPECT_EQ(closeport(), 0) << "a job the printer never read was reported as delivered";
    EXPECT_EQ(errno, ETIMEDOUT);
}

TEST_F(PelcomNet, TricklingReplyIsCutAtTheReplyLimit) {
    constexpr int kReplyLimitMs = 600;
    // The limit the library keeps when the variable is not read: the bound below stays under it.
    constexpr int kDefaultReplyLimitMs = 3000;
    static_assert(kHeadroom * kReplyLimitMs < kDefaultReplyLimitMs);
    setVariable("PELCOM32_REPLY_LIMIT_MS", std::to_string(kReplyLimitMs));
    // A gap wide enough that a busy machine cannot end the trickle early.
    setVariable("PELCOM32_QUIET_MS", "300");
    connect();
    std::atomic<bool> stop = false;
    // One byte every 15 ms never lets the line go quiet, so only the limit ends the reply.
    std::thread printer([&] {
        while (!stop && writeAll(peer(), "t"))
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
    });
    ASSERT_GT(sendcommand("~S,STATUS"), 0);
    std::string read;
    auto taken = millisecondsTaken([&] { read = PrnReceive(); });
    stop = true;
    printer.join();
    EXPECT_FALSE(read.empty());
    EXPECT_GE(taken, kReplyLimitMs - 10);
    // Every wait of the read is cut to what is left of the limit, but for the trickle's gap.
    EXPECT_LT(taken, kHeadroom * kReplyLimitMs);
    // Past the limit a read places nothing, and says so.
    char byte = '#';
    EXPECT_EQ(RcvBuf(&byte, 1), 0);
}

TEST_F(PelcomNet, EachSendStartsTheReplyLimitAgain) {
    setVariable("PELCOM32_REPLY_LIMIT_MS", "300");
    connect();
    // Unanswered, the first query waits out the whole limit.
    ASSERT_GT(sendcommand("~S,STATUS"), 0);
    EXPECT_EQ(PrnReceive(), "");
    ASSERT_GT(sendcommand("~S,CHECK"), 0);
    ASSERT_TRUE(writeAll(peer(), "00 Ready\r\n"));
    EXPECT_EQ(PrnReceive(), "00 Ready\r\n");
}

TEST(PelcomVersion, WritesTheVersionTruncatedToTheBuffer) {
    struct Case {
        int32_t size;
        std::string expected;
    };
    const Case cases[] = {
        {256, "Pelcom32 substitute 1.0 (" PELCOM32_TEST_SYSTEM ")"}, {9, "Pelcom32"}, {1, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        std::string buffer(300, '#');
        EXPECT_GT(GetDllVersion(buffer.data(), c.size), 0);
        EXPECT_EQ(std::string(buffer.c_str()), c.expected);
        EXPECT_EQ(buffer.substr(static_cast<std::size_t>(c.size)),
                  std::string(300 - static_cast<std::size_t>(c.size), '#'));
    }
}

} // namespace
} // namespace pelcom_test
