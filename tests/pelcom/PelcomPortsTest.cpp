// The PELCOM32_ replacements of the ports: which one each port number opens, plain files, a
// network printer, and replacements that cannot be used.
#include "PortsFixture.h"

namespace pelcom_test {
namespace {

// Each command sent is the port number itself, so the file it lands in shows which port was
// opened: after openport("6") the file usb must hold "6\r\n" and nothing else. A mix-up between
// two variables would put the wrong digit in a file.
TEST_F(PelcomPorts, EachPortNumberOpensItsOwnReplacement) {
    // Not lpt1 and lpt2: on Windows those names open the parallel ports wherever they stand.
    setVariable("PELCOM32_USB", device("usb"));
    setVariable("PELCOM32_LPT1", device("parallel1"));
    setVariable("PELCOM32_LPT2", device("parallel2"));
    const std::pair<const char *, const char *> ports[] = {
        {"6", "usb"}, {"0", "parallel1"}, {"5", "parallel2"}};
    for (const auto &[number, file] : ports) {
        SCOPED_TRACE(number);
        ASSERT_GT(openport(number), 0);
        EXPECT_GT(sendcommand(number), 0);
        // The port is closed before the file is read, so the check sees what is there once the
        // library has finished with it.
        closeport();
        EXPECT_EQ(fileContent(directory / file), std::string(number) + "\r\n");
    }
    // Only the exact strings count as port numbers. "06" and "6 " would slip through a lenient
    // conversion to an integer, and a port's name is no number either.
    for (const char *number : {"1", "", "06", "6 ", "LPT1"}) {
        SCOPED_TRACE(number);
        EXPECT_LE(openport(number), 0);
    }
    EXPECT_EQ(openport(nullptr), 0);
}

TEST_F(PelcomPorts, AppendsToAPlainFileAndSendsBuffersUnchanged) {
    std::string capture = device("capture");
    // The stream is a temporary, closed at the end of this statement, so the earlier line is in
    // the file before the library opens it.
    std::ofstream(capture, std::ios::binary) << "earlier\n";
    setVariable("PELCOM32_USB", capture);
    ASSERT_GT(openport("6"), 0);
    EXPECT_GT(sendcommand("%L"), 0);
    // The second argument is the last index and the third the count: three bytes, indexes 0 to 2,
    // with a zero byte in the middle.
    EXPECT_GT(sendbuf("B\0C", 2, 3), 0);
    closeport();
    // The length is given because the text holds a zero byte, where a plain literal would end: 8
    // bytes of "earlier\n", 4 of "%L\r\n" and 3 of the buffer make 15.
    EXPECT_EQ(fileContent(capture), std::string("earlier\n%L\r\nB\0C", 15));
}

TEST_F(PelcomPorts, ReplacementMayBeANetworkPrinter) {
    LoopbackServer server;
    setVariable("PELCOM32_LPT1", "tcp://127.0.0.1:" + server.port());
    ASSERT_GT(openport("0"), 0);
    ASSERT_TRUE(server.accept());
    EXPECT_GT(sendcommand("^C1"), 0);
    // The connection is still open here, so the read asks for an exact count and not for the end
    // of the stream.
    EXPECT_EQ(readExactly(server.connection(), 5), "^C1\r\n");
}

TEST_F(PelcomPorts, UnusableReplacementFailsTheOpen) {
    const std::pair<const char *, std::string> replacements[] = {
        {"missing device", (directory / "absent").string()},
        {"relative path", "usb/lp0"},
        {"network address without port", "tcp://127.0.0.1"},
        {"network address without host", "tcp://:9100"},
        {"nothing listens there", "tcp://127.0.0.1:" + closedLoopbackPort()},
    };
    for (const auto &[name, value] : replacements) {
        SCOPED_TRACE(name);
        setVariable("PELCOM32_USB", value);
        EXPECT_LE(openport("6"), 0);
        // A failed open must leave no port behind that a later command could go to.
        EXPECT_LE(sendcommand("^W54"), 0);
    }
}

} // namespace
} // namespace pelcom_test
