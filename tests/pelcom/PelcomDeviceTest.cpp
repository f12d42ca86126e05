// The library on Linux devices: FIFOs standing in for a USB printer, and the serial line on a
// pseudo-terminal.
#include "FPrinter.h"
#include "PortsFixture.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace pelcom_test {
namespace {

// FIFOs stand in for devices only on Linux.
class PelcomLinuxPorts : public PelcomPorts {
  protected:
    std::string fifo(const std::string &name) {
        auto path = directory / name;
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path.string();
    }
};

TEST_F(PelcomLinuxPorts, AFifoNobodyReadsFailsTheOpen) {
    setVariable("PELCOM32_USB", fifo("unread"));
    EXPECT_LE(openport("6"), 0);
    EXPECT_LE(sendcommand("^W54"), 0);
}

// A FIFO standing in for the USB printer, its reading end held by the test.
class PelcomFifo : public PelcomLinuxPorts {
  protected:
    void SetUp() override {
        PelcomLinuxPorts::SetUp();
        std::string path = fifo("printer");
        reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        // A known, small capacity, so a job of a few hundred KB has to wait for the reader.
        ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, kPipeCapacity), 0);
        setVariable("PELCOM32_USB", path);
    }
    void TearDown() override {
        PelcomLinuxPorts::TearDown();
        ::close(reader);
    }

    struct Taken {
        std::string bytes;
        // Taken before the read that made room last: the library's wait for the printer cannot
        // have started earlier, however late this thread runs.
        std::chrono::steady_clock::time_point lastRead;
    };

    // A slow but steady printer: one bite every kBiteIntervalMs, until it has taken limit
    // bytes or nothing came for a good while.
    Taken takeSlowly(std::size_t limit) const {
        Taken taken;
        while (taken.bytes.size() < limit) {
            pollfd entry{reader, POLLIN, 0};
            if (::poll(&entry, 1, 5000) <= 0)
                break;
            char bite[kBite];
            const auto readAt = std::chrono::steady_clock::now();
            ssize_t n = ::read(reader, bite, std::min(sizeof bite, limit - taken.bytes.size()));
            if (n <= 0)
                break;
            taken.bytes.append(bite, static_cast<std::size_t>(n));
            taken.lastRead = readAt;
            std::this_thread::sleep_for(std::chrono::milliseconds(kBiteIntervalMs));
        }
        return taken;
    }

    static int32_t send(const std::string &job) {
        return sendbuf(job.data(), static_cast<int32_t>(job.size()) - 1,
                       static_cast<int32_t>(job.size()));
    }

    static constexpr int kPipeCapacity = 16 * 1024;
    static constexpr std::size_t kBite = 4096;
    static constexpr int kBiteIntervalMs = 20; // far below the write time-out
    static constexpr int kWriteTimeoutMs = 250;

    int reader = -1;
};

std::string numberedBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

TEST_F(PelcomFifo, RepliesNeverComeBackThroughAFifo) {
    // Only waiting for a reply could take this long.
    constexpr int kLongReplyTimeoutMs = 10000;
    setVariable("PELCOM32_REPLY_TIMEOUT_MS", std::to_string(kLongReplyTimeoutMs));
    ASSERT_GT(openport("6"), 0);
    ASSERT_GT(sendcommand("^XGET,CONFIG"), 0);
    char buffer[64];
    int32_t count = -1;
    auto taken = millisecondsTaken([&] { count = RcvBuf(buffer, sizeof buffer); });
    EXPECT_EQ(count, 0) << "read back: "
                        << std::string(buffer, static_cast<std::size_t>(std::max(count, 0)));
    EXPECT_LT(taken, kLongReplyTimeoutMs) << "nothing can come, so there is nothing to wait for";
    EXPECT_EQ(readExactly(reader, 14), "^XGET,CONFIG\r\n");
}

TEST_F(PelcomFifo, SlowPrinterGetsAJobLongerThanManyWriteTimeOutsWhole) {
    setVariable("PELCOM32_WRITE_TIMEOUT_MS", std::to_string(kWriteTimeoutMs));
    ASSERT_GT(openport("6"), 0);
    const std::string job = numberedBytes(320 * 1024);
    Taken received;
    std::thread printer([&] { received = takeSlowly(job.size()); });
    int32_t result = 0;
    auto taken = millisecondsTaken([&] { result = send(job); });
    printer.join();

    EXPECT_GT(result, 0);
    EXPECT_EQ(received.bytes.size(), job.size());
    EXPECT_TRUE(received.bytes == job) << "the job arrived altered";
    EXPECT_GT(taken, 3 * kWriteTimeoutMs) << "the printer was not slow enough to show anything";
}

TEST_F(PelcomFifo, PrinterThatStopsTakingDataFailsTheWriteOneTimeOutLater) {
    setVariable("PELCOM32_WRITE_TIMEOUT_MS", std::to_string(kWriteTimeoutMs));
    ASSERT_GT(openport("6"), 0);
    const std::string job = numberedBytes(1024 * 1024);
    Taken received;
    // Takes for about two time-outs, then no more.
    std::thread printer([&] { received = takeSlowly(96 * 1024); });
    int32_t result = send(job);
    auto failedAt = std::chrono::steady_clock::now();
    printer.join();

    EXPECT_LE(result, 0);
    EXPECT_EQ(received.bytes.size(), 96u * 1024);
    EXPECT_TRUE(received.bytes == job.substr(0, received.bytes.size()));
    auto afterLastRead =
        std::chrono::duration_cast<std::chrono::milliseconds>(failedAt - received.lastRead).count();
    EXPECT_GE(afterLastRead, kWriteTimeoutMs - 10);
    EXPECT_LT(afterLastRead, 2 * kHeadroom * kWriteTimeoutMs);
}

class PelcomSerial : public LibraryFixture {
  protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        setVariable("PELCOM32_COM3", ::ttyname(slave));
    }
    void TearDown() override {
        LibraryFixture::TearDown();
        ::close(master);
        ::close(slave);
    }

    termios lineSettings() const {
        termios settings{};
        ::tcgetattr(slave, &settings);
        return settings;
    }

    int master = -1;
    int slave = -1;
};

TEST_F(PelcomSerial, OpensTheComPortAsARaw8N1LineWithoutFlowControl) {
    ASSERT_GT(OpenUSB("COM3"), 0);
    termios settings = lineSettings();
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(settings.c_oflag & OPOST, 0u);
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B9600));
}

TEST_F(PelcomSerial, SetsEachRateItTakes) {
    ASSERT_GT(OpenUSB("COM3"), 0);
    const std::pair<int32_t, speed_t> rates[] = {
        {300, B300},       {600, B600},       {1200, B1200},    {2400, B2400},   {4800, B4800},
        {9600, B9600},     {19200, B19200},   {38400, B38400},  {57600, B57600}, {115200, B115200},
        {230400, B230400}, {460800, B460800}, {921600, B921600}};
    for (const auto &[rate, code] : rates) {
        SCOPED_TRACE(rate);
        EXPECT_GT(setbaudrate(rate), 0);
        termios settings = lineSettings();
        EXPECT_EQ(cfgetospeed(&settings), code);
        EXPECT_EQ(cfgetispeed(&settings), code);
    }
    EXPECT_LE(setbaudrate(12345), 0);
    EXPECT_LE(setbaudrate(0), 0);
}

TEST_F(PelcomSerial, BytesPassBothWaysUntranslated) {
    ASSERT_GT(OpenUSB("COM3"), 0);
    ASSERT_GT(setbaudrate(19200), 0);
    EXPECT_GT(sendcommand("^XGET,CONFIG"), 0);
    EXPECT_EQ(readExactly(master, 14), "^XGET,CONFIG\r\n");

    ASSERT_TRUE(writeAll(master, std::string("ok\r\n\0\x11\x13", 7)));
    EXPECT_EQ(PrnReceive(), std::string("ok\r\n\0\x11\x13", 7));
}

// At serial speed a reply arrives a byte at a time, a few milliseconds apart: every byte
// restarts the quiet gap, so one read returns the whole reply.
TEST_F(PelcomSerial, ATricklingReplyComesBackWholeFromOneRead) {
    setVariable("PELCOM32_REPLY_TIMEOUT_MS", "10000");
    setVariable("PELCOM32_QUIET_MS", "200");
    ASSERT_GT(OpenUSB("COM3"), 0);
    ASSERT_GT(sendcommand("^XGET,CONFIG"), 0);
    EXPECT_EQ(readExactly(master, 14), "^XGET,CONFIG\r\n");

    std::string reply;
    for (int i = 0; i < 300; ++i)
        reply += static_cast<char>('a' + i % 26);
    std::thread printer([&] {
        for (char byte : reply) {
            writeAll(master, std::string(1, byte));
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    });
    char buffer[2049];
    const int32_t count = RcvBuf(buffer, sizeof buffer);
    printer.join();
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max(count, 0))), reply);
}

TEST_F(PelcomSerial, StuckLineFailsTheWriteAfterTheWriteTimeOut) {
    setVariable("PELCOM32_WRITE_TIMEOUT_MS", "100");
    ASSERT_GT(OpenUSB("COM3"), 0);
    std::string block(1 << 20, 'x'); // far more than the terminal buffers while nobody reads
    int32_t result = 1;
    auto taken = millisecondsTaken([&] {
        result = sendbuf(block.data(), static_cast<int32_t>(block.size()) - 1,
                         static_cast<int32_t>(block.size()));
    });
    EXPECT_LE(result, 0);
    EXPECT_LT(taken, 1500); // fifteen write time-outs
}

TEST_F(PelcomSerial, CloseEndsOnceTheLineHasSentEverything) {
    constexpr int kWriteTimeoutMs = 20000;
    setVariable("PELCOM32_WRITE_TIMEOUT_MS", std::to_string(kWriteTimeoutMs));
    ASSERT_GT(OpenUSB("COM3"), 0);
    ASSERT_GT(sendcommand("~S,CANCEL"), 0);
    ASSERT_EQ(readExactly(master, 11), "~S,CANCEL\r\n");
    int32_t result = 0;
    auto taken = millisecondsTaken([&] { result = closeport(); });
    EXPECT_GT(result, 0);
    // Nothing is left to wait for: a close that still waited would take the write time-out.
    EXPECT_LT(taken, kWriteTimeoutMs / 4);
}

TEST_F(PelcomSerial, OnlyComNamesOpenAndOnlySerialLinesTakeARate) {
    for (const char *name : {"com3", "COM0", "COM3 ", "LPT1", "USB", ""}) {
        SCOPED_TRACE(name);
        EXPECT_LE(OpenUSB(name), 0);
    }
    EXPECT_EQ(OpenUSB(nullptr), 0);
    EXPECT_LE(setbaudrate(9600), 0) << "no connection is open";

    LoopbackServer server;
    ASSERT_GT(OpenNet("127.0.0.1", server.port().c_str()), 0);
    EXPECT_LE(setbaudrate(9600), 0);
}

} // namespace
} // namespace pelcom_test
