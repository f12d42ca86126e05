// Each open that fails leaves one line on standard error that says what and why.
#include "system/OpenFailure.h"
#include "connection/OpenTarget.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace pelcom {
namespace {

struct LineCase {
    const char *shows;
    std::string line;
    std::string expected;
};

TEST(OpenFailureLine, NamesTheDeviceOrAddressAndTheReason) {
    const LineCase cases[] = {
        {"missing device", deviceFailureLine("/dev/usb/lp0", ENOENT, ""),
         "Pelcom32: cannot open /dev/usb/lp0: No such file or directory"},
        {"permission denied names the device's group",
         deviceFailureLine("/dev/ttyUSB0", EACCES, "dialout"),
         "Pelcom32: cannot open /dev/ttyUSB0: Permission denied (the device is for members of the "
         "group dialout)"},
        {"permission denied without a group", deviceFailureLine("/tmp/out", EACCES, ""),
         "Pelcom32: cannot open /tmp/out: Permission denied"},
        {"a group says nothing about other errors", deviceFailureLine("/dev/lp0", EBUSY, "lp"),
         "Pelcom32: cannot open /dev/lp0: Device or resource busy"},
        {"refused address", addressFailureLine("127.0.0.1", "9100", "Connection refused"),
         "Pelcom32: cannot connect to 127.0.0.1:9100: Connection refused"},
        {"IPv6 address in brackets", addressFailureLine("fe80::1", "9100", "No route to host"),
         "Pelcom32: cannot connect to [fe80::1]:9100: No route to host"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.line, c.expected) << c.shows;
}

// What the open wrote to standard error.
template <typename Open> std::string standardErrorOf(Open open) {
    testing::internal::CaptureStderr();
    open();
    return testing::internal::GetCapturedStderr();
}

class OpenFailureReport : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "open-failure-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    static Target device(const std::string &path) {
        Target target;
        target.device = path;
        return target;
    }

    std::string directory_;
};

TEST_F(OpenFailureReport, MissingDeviceGivesOneLine) {
    std::string path = directory_ + "/lp7";
    std::unique_ptr<Connection> connection;
    std::string written = standardErrorOf([&] { connection = openTarget(device(path), {}); });
    EXPECT_EQ(connection, nullptr);
    EXPECT_EQ(written, "Pelcom32: cannot open " + path + ": No such file or directory\n");
}

TEST_F(OpenFailureReport, OpenThatSucceedsWritesNothing) {
    std::string path = directory_ + "/out";
    std::fclose(std::fopen(path.c_str(), "w"));
    std::unique_ptr<Connection> connection;
    std::string written = standardErrorOf([&] { connection = openTarget(device(path), {}); });
    EXPECT_NE(connection, nullptr);
    EXPECT_EQ(written, "");
}

TEST_F(OpenFailureReport, RefusedAddressGivesOneLine) {
    // Bound and never listening: the port stays ours and every connection to it is refused.
    int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(socket, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr *>(&address), length), 0);
    ASSERT_EQ(::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length), 0);
    std::string port = std::to_string(ntohs(address.sin_port));

    Target target;
    target.kind = Target::Kind::Tcp;
    target.host = "127.0.0.1";
    target.port = port;
    std::unique_ptr<Connection> connection;
    std::string written = standardErrorOf([&] { connection = openTarget(target, {}); });
    ::close(socket);
    EXPECT_EQ(connection, nullptr);
    EXPECT_EQ(written, "Pelcom32: cannot connect to 127.0.0.1:" + port + ": Connection refused\n");
}

// A real permission error needs a user the device's mode shuts out, so root makes a printer
// device node of the group lp and the probe opens it as nobody.
TEST_F(OpenFailureReport, PermissionDeniedNamesTheDevicesGroup) {
    const group *lp = ::getgrnam("lp");
    if (::geteuid() != 0 || lp == nullptr || ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "needs root, the group lp and setpriv";
    std::string path = directory_ + "/lp0";
    if (::mknod(path.c_str(), S_IFCHR | 0660, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    ASSERT_EQ(::chown(path.c_str(), 0, lp->gr_gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0); // whatever the umask took away
    ASSERT_EQ(::chmod(directory_.c_str(), 0755), 0);
    EXPECT_EQ(deviceAccessGroup(path, EACCES), "lp");
    EXPECT_EQ(deviceAccessGroup(path, ENOENT), "");

    std::string command = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups -- " +
                          std::string(OPEN_FAILURE_PROBE) + " '" + path + "' 2>&1";
    FILE *probe = ::popen(command.c_str(), "r");
    ASSERT_NE(probe, nullptr);
    std::string written;
    std::array<char, 512> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), probe)) > 0;)
        written.append(buffer.data(), n);
    int status = ::pclose(probe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << written;
    EXPECT_EQ(written, "Pelcom32: cannot open " + path +
                           ": Permission denied (the device is for members of the group lp)\n");
}

} // namespace
} // namespace pelcom
