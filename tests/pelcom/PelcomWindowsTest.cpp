// The library's ports over Win32, each peer inside the test: a Winsock listener on 127.0.0.1,
// a named pipe, a file; the names and paths a port or a replacement may have on Windows; and
// text drawn with GDI, which needs no application object.
#include "connection/OpenTarget.h"
#include "connection/PortTarget.h"
#include "imaging/ComputerFontText.h"

#include <gtest/gtest.h>

// Winsock before the rest of Windows, which would bring in the old socket interface.
#include <winsock2.h>

#include <windows.h>
#include <ws2tcpip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace pelcom {
namespace {

TEST(WindowsPortNames, ComNamesAndDevicePaths) {
    const std::pair<const char *, std::optional<std::string>> comNames[] = {
        {"COM1", "\\\\.\\COM1"},  {"COM10", "\\\\.\\COM10"}, {"COM256", "\\\\.\\COM256"},
        {"COM257", std::nullopt}, {"COM0", std::nullopt},    {"COM01", std::nullopt},
        {"com1", std::nullopt},   {"COM", std::nullopt},     {"COM1 ", std::nullopt},
        {"LPT1", std::nullopt},
    };
    for (const auto &[name, device] : comNames) {
        SCOPED_TRACE(name);
        EXPECT_EQ(serialDeviceForName(name), device);
        EXPECT_EQ(portKeyForName(name).has_value(), device.has_value());
    }
    EXPECT_EQ(defaultDevice("LPT1"), "\\\\.\\LPT1");
    EXPECT_EQ(defaultDevice("LPT2"), "\\\\.\\LPT2");

    const std::pair<const char *, bool> paths[] = {
        {"\\\\.\\COM7", true}, {"\\\\.\\pipe\\printer", true}, {"\\\\server\\share\\out", true},
        {"C:\\out.prn", true}, {"c:/out.prn", true},           {"out.prn", false},
        {"C:out.prn", false},  {"/dev/usb/lp0", false},        {"", false},
    };
    for (const auto &[path, isPath] : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(isDevicePath(path), isPath);
        EXPECT_EQ(parseTarget(path).has_value(), isPath);
    }
}

class WinsockUser : public testing::Test {
  protected:
    void SetUp() override {
        WSADATA data{};
        ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &data), 0);
    }
    void TearDown() override { ::WSACleanup(); }

    // A listening socket on 127.0.0.1 at a free port.
    static SOCKET listenOnLoopback(std::string &port) {
        SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(listener, 1) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return INVALID_SOCKET;
        port = std::to_string(::ntohs(address.sin_port));
        return listener;
    }

    static Target tcp(const std::string &port) {
        Target target;
        target.kind = Target::Kind::Tcp;
        target.host = "127.0.0.1";
        target.port = port;
        return target;
    }
};

TEST_F(WinsockUser, ExchangesBytesAndClosesWithoutLosingTheEnd) {
    std::string port;
    SOCKET listener = listenOnLoopback(port);
    ASSERT_NE(listener, INVALID_SOCKET);
    // The printer answers the first line, says more in the middle of the job, which nobody
    // reads, and keeps reading until the library's end of stream: closing with its words unread
    // would reset the connection and throw away the end of the job.
    std::string received;
    std::thread printer([&] {
        SOCKET peer = ::accept(listener, nullptr, nullptr);
        char buffer[65536];
        bool answered = false;
        bool spoke = false;
        for (int count; (count = ::recv(peer, buffer, sizeof buffer, 0)) > 0;) {
            received.append(buffer, static_cast<std::size_t>(count));
            if (!answered && received.find("\r\n") != std::string::npos) {
                ::send(peer, "OK\r\n", 4, 0);
                answered = true;
            }
            if (!spoke && received.size() > 1024 * 1024) {
                ::send(peer, "Status  00 Ready\r\n", 18, 0);
                spoke = true;
            }
        }
        ::send(peer, "BYE\r\n", 5, 0);
        ::closesocket(peer);
    });

    std::unique_ptr<Connection> connection = openTarget(tcp(port), LineSetup::None);
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(connection->write("PING\r\n"));
    char reply[16] = {};
    EXPECT_EQ(std::string(reply, connection->read(reply, sizeof reply)), "OK\r\n");
    const std::string job(4 * 1024 * 1024, 'J');
    EXPECT_TRUE(connection->write(job));
    EXPECT_FALSE(connection->setBaudRate(9600));
    EXPECT_TRUE(connection->finish());
    connection.reset();
    printer.join();
    ::closesocket(listener);
    EXPECT_EQ(received.size(), 6 + job.size());
    EXPECT_EQ(received.substr(received.size() - 8), std::string(8, 'J'));
}

TEST_F(WinsockUser, RefusedAndMalformedAddressesSayWhy) {
    std::string port;
    SOCKET listener = listenOnLoopback(port);
    ASSERT_NE(listener, INVALID_SOCKET);
    ::closesocket(listener); // nothing listens there any more

    const std::pair<Target, std::string> cases[] = {
        {tcp(port), "Pelcom32: cannot connect to 127.0.0.1:" + port + ": "},
        {tcp("0"), "Pelcom32: cannot connect to 127.0.0.1:0: the port is not a number from 1 to "
                   "65535\n"},
    };
    for (const auto &[target, line] : cases) {
        SCOPED_TRACE(line);
        testing::internal::CaptureStderr();
        EXPECT_EQ(openTarget(target, LineSetup::None), nullptr);
        std::string written = testing::internal::GetCapturedStderr();
        EXPECT_EQ(written.substr(0, line.size()), line);
        // One line, the system's message without its own line break.
        EXPECT_EQ(written.find('\n'), written.size() - 1);
        EXPECT_GT(written.size(), line.size() - (line.back() == '\n' ? 1 : 0));
    }
}

class WindowsDevice : public testing::Test {
  protected:
    static Target device(const std::string &path) {
        Target target;
        target.device = path;
        return target;
    }
    static std::string contents(const std::filesystem::path &path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::string uniqueName() const {
        return "pelcom-" + std::to_string(::GetCurrentProcessId()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name();
    }
};

TEST_F(WindowsDevice, AFileIsAppendedToAndAnswersNothing) {
    auto path = std::filesystem::temp_directory_path() / (uniqueName() + ".prn");
    std::ofstream(path, std::ios::binary) << "before\n";
    {
        std::unique_ptr<Connection> connection =
            openTarget(device(path.string()), LineSetup::Serial);
        ASSERT_NE(connection, nullptr);
        EXPECT_TRUE(connection->write("LABEL\r\n"));
        EXPECT_TRUE(connection->write(std::string(100000, 'x')));
        char reply[8];
        EXPECT_EQ(connection->read(reply, sizeof reply), 0u);
        EXPECT_FALSE(connection->setBaudRate(9600));
    }
    EXPECT_EQ(contents(path), "before\nLABEL\r\n" + std::string(100000, 'x'));
    std::filesystem::remove(path);

    testing::internal::CaptureStderr();
    EXPECT_EQ(openTarget(device(path.string()), LineSetup::None), nullptr);
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written.rfind("Pelcom32: cannot open " + path.string() + ": ", 0), 0u) << written;
}

TEST_F(WindowsDevice, APipeOnlyCarriesDataToItsReader) {
    std::string path = "\\\\.\\pipe\\" + uniqueName();
    testing::internal::CaptureStderr();
    EXPECT_EQ(openTarget(device(path), LineSetup::None), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Pelcom32: cannot open " + path, 0), 0u);

    HANDLE reader = ::CreateNamedPipeA(path.c_str(), PIPE_ACCESS_INBOUND,
                                       PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 65536, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    std::string received;
    std::thread readerThread([&] {
        ::ConnectNamedPipe(reader, nullptr);
        char buffer[4096];
        DWORD count = 0;
        while (::ReadFile(reader, buffer, sizeof buffer, &count, nullptr) && count > 0)
            received.append(buffer, count);
    });
    {
        std::unique_ptr<Connection> connection = openTarget(device(path), LineSetup::Serial);
        ASSERT_NE(connection, nullptr);
        EXPECT_TRUE(connection->write("~S,STATUS\r\n"));
        char reply[8];
        EXPECT_EQ(connection->read(reply, sizeof reply), 0u);
    }
    readerThread.join();
    ::CloseHandle(reader);
    EXPECT_EQ(received, "~S,STATUS\r\n");
}

// Runs only when told of two COM ports wired to each other (Wine: two pseudo-terminals joined,
// each mapped to a COM port in the prefix); the test plays the printer on the second.
TEST(WindowsSerial, ExchangesBytesOverAPairOfPorts) {
    const char *pair = std::getenv("PELCOM32_TEST_SERIAL_PAIR");
    if (pair == nullptr || std::string_view(pair).find(',') == std::string_view::npos)
        GTEST_SKIP() << "PELCOM32_TEST_SERIAL_PAIR=COMa,COMb names no pair of ports";
    std::string ports = pair;
    std::string libraryPort = ports.substr(0, ports.find(','));
    std::string printerPort = ports.substr(ports.find(',') + 1);

    HANDLE printer = ::CreateFileA(("\\\\.\\" + printerPort).c_str(), GENERIC_READ | GENERIC_WRITE,
                                   0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(printer, INVALID_HANDLE_VALUE) << printerPort;
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = 100;
    timeouts.ReadTotalTimeoutConstant = 5000;
    ASSERT_TRUE(::SetCommTimeouts(printer, &timeouts));
    auto printerReads = [&](std::size_t count) {
        std::string bytes(count, '\0');
        DWORD got = 0;
        std::size_t filled = 0;
        while (filled < count &&
               ::ReadFile(printer, bytes.data() + filled, static_cast<DWORD>(count - filled), &got,
                          nullptr) &&
               got > 0)
            filled += got;
        bytes.resize(filled);
        return bytes;
    };

    std::optional<Target> target = targetForPort(libraryPort);
    ASSERT_TRUE(target);
    std::unique_ptr<Connection> connection = openTarget(*target, LineSetup::Serial);
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(connection->setBaudRate(115200));
    EXPECT_FALSE(connection->setBaudRate(1234));
    EXPECT_TRUE(connection->write("~S,STATUS\r\n"));
    EXPECT_EQ(printerReads(11), "~S,STATUS\r\n");
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(printer, "Status  00 Ready\r\n", 18, &written, nullptr));
    char reply[64] = {};
    EXPECT_EQ(std::string(reply, connection->read(reply, sizeof reply)), "Status  00 Ready\r\n");
    // Every byte goes through untranslated, the zero byte and CR LF included.
    std::string binary;
    for (int value = 0; value < 256; ++value)
        binary += static_cast<char>(value);
    EXPECT_TRUE(connection->write(binary));
    EXPECT_TRUE(connection->finish());
    EXPECT_EQ(printerReads(256), binary);
    connection.reset();
    ::CloseHandle(printer);
}

TEST(WindowsFontText, DrawsWithoutAnApplication) {
    FontText request;
    request.ansiText = "Hi";
    request.fontName = "Arial";
    request.height = 24;
    PlacedBitmap placed;
    ASSERT_EQ(drawFontText(request, placed), FontTextOutcome::Drawn);
    // Two letters of 24 dots: taller than half the height, wider than one letter, not solid.
    EXPECT_GT(placed.bitmap.rows, 12);
    EXPECT_GT(placed.bitmap.width, 12);
    int dots = 0;
    for (int y = 0; y < placed.bitmap.rows; ++y)
        for (int x = 0; x < placed.bitmap.width; ++x)
            dots += placed.bitmap.dot(x, y) ? 1 : 0;
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, placed.bitmap.rows * placed.bitmap.width / 2);

    // Turned a quarter, the same text stands upright: taller than wide.
    request.angle = 90;
    PlacedBitmap turned;
    ASSERT_EQ(drawFontText(request, turned), FontTextOutcome::Drawn);
    EXPECT_GT(turned.bitmap.rows, turned.bitmap.width);

    request.ansiText = "   ";
    EXPECT_EQ(drawFontText(request, placed), FontTextOutcome::NoInk);
    request.ansiText = "Hi";
    request.height = 0;
    EXPECT_EQ(drawFontText(request, placed), FontTextOutcome::Refused);
}

} // namespace
} // namespace pelcom
