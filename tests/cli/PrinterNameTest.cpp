// Printers named on the command line: every form the window reaches a printer by, and names of
// no form refused with the forms that are.
#include "names/PrinterName.h"

#include <gtest/gtest.h>

namespace {

using Kind = PrinterName::Kind;

struct Accepted {
    const char *text;
    Kind kind;
    const char *portKey;
    const char *device; // usb:DEVICE, or the queue's name
    const char *comName;
    int baudRate;
    const char *host;
    const char *port;
};

const Accepted kAccepted[] = {
    {"usb", Kind::Usb, "USB", "", "", 9600, "", "9100"},
    {"USB", Kind::Usb, "USB", "", "", 9600, "", "9100"},
    {"usb:/dev/usb/lp3", Kind::Usb, "USB", "/dev/usb/lp3", "", 9600, "", "9100"},
    {"com3", Kind::Serial, "COM3", "", "COM3", 9600, "", "9100"},
    {"COM101@115200", Kind::Serial, "COM101", "", "COM101", 115200, "", "9100"},
    {"com03@300", Kind::Serial, "COM3", "", "COM3", 300, "", "9100"},
    {"lpt1", Kind::Parallel, "LPT1", "", "", 9600, "", "9100"},
    {"LPT2", Kind::Parallel, "LPT2", "", "", 9600, "", "9100"},
    {"queue:Tarnwick TW-3412", Kind::Queue, "", "Tarnwick TW-3412", "", 9600, "", "9100"},
    {"printer.example", Kind::Network, "", "", "", 9600, "printer.example", "9100"},
    {"192.168.1.40:9101", Kind::Network, "", "", "", 9600, "192.168.1.40", "9101"},
    {"10.0.0.5:65535", Kind::Network, "", "", "", 9600, "10.0.0.5", "65535"},
    {"[::1]:1", Kind::Network, "", "", "", 9600, "::1", "1"},
    {"[fe80::1]", Kind::Network, "", "", "", 9600, "fe80::1", "9100"},
    {"fd00::40", Kind::Network, "", "", "", 9600, "fd00::40", "9100"},
    {"::ffff:10.0.0.5", Kind::Network, "", "", "", 9600, "::ffff:10.0.0.5", "9100"},
    {"0.0.0.1", Kind::Network, "", "", "", 9600, "0.0.0.1", "9100"},
    {"255.255.255.255", Kind::Network, "", "", "", 9600, "255.255.255.255", "9100"},
    {"printer01", Kind::Network, "", "", "", 9600, "printer01", "9100"},
    {"4th-floor.example", Kind::Network, "", "", "", 9600, "4th-floor.example", "9100"},
    {"com", Kind::Network, "", "", "", 9600, "com", "9100"}, // a host; the hint follows a failure
    // The form of the library's port replacements.
    {"tcp://10.0.0.5:9100", Kind::Network, "", "", "", 9600, "10.0.0.5", "9100"},
    {"TCP://[::1]:9101", Kind::Network, "", "", "", 9600, "::1", "9101"},
};

TEST(PrinterNameTest, EveryAcceptedFormNamesItsConnection) {
    for (const Accepted &row : kAccepted) {
        SCOPED_TRACE(row.text);
        std::string error;
        const std::optional<PrinterName> name = parsePrinterName(row.text, error);
        ASSERT_TRUE(name) << error;
        EXPECT_EQ(name->text, row.text);
        EXPECT_EQ(name->kind, row.kind);
        EXPECT_EQ(name->kind == Kind::Queue || name->kind == Kind::Network ? "" : name->portKey,
                  row.portKey);
        EXPECT_EQ(name->kind == Kind::Queue ? name->queue : name->device, row.device);
        EXPECT_EQ(name->comName, row.comName);
        EXPECT_EQ(name->baudRate, row.baudRate);
        EXPECT_EQ(name->host, row.host);
        EXPECT_EQ(name->port, row.port);
    }
}

TEST(PrinterNameTest, ANameOfNoFormIsRefusedWithTheFormsThatAre) {
    const char *const refused[] = {
        "",          // nothing
        "usb:",      // no device
        "queue:",    // no queue
        "com3@",     // no rate
        "com3@1234", // a rate no serial line takes
        "com3@9600x",
        "com0", // no port the window knows
        "com1000",
        "host:",
        "host:0",
        "host:65536",
        "host:port",
        ":9100",
        "two words",
        "a/b",
        "[::1",
        "[]:9100",
        "[10.0.0.5]:9100", // brackets are for IPv6
        "[::1]9100",
        "[::1]:",
        "[::1]:70000",
        "fe80::1%eth0",
        "goodd.json", // a file's name
        "configs/Good.JSON",
        "C:\\labels\\good",
        "backups/printer-7",
        "tcp://10.0.0.5", // tcp:// always carries a port
        "tcp://printer.example",
        "tcp://",
        "tcp://[::1]",
        "tcp://::1:9100",
    };
    for (const char *text : refused) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(parsePrinterName(text, error));
        EXPECT_EQ(error.rfind("bad printer name \"" + std::string(text) + "\"", 0), 0u) << error;
        EXPECT_NE(error.find(std::string("expected ") + kPrinterNameForms), std::string::npos)
            << error;
    }
}

// The resolver would read these as some address, not always the one they seem to name: only four
// plain decimals are an IPv4 address, and the refusal says so.
TEST(PrinterNameTest, AnIpv4AddressIsFourPlainDecimals) {
    for (const char *text : {"127.3", "10.1.4", "127.0.0.010", "127.0.030.1", "10.1.4.040:9100",
                             "010.1.4.40", "10.01.4.40", "256.0.0.1", "1.2.3.4.5", "127.0.0.1.",
                             "1..2.3", "123", "0x7f.1", "0x7F000001", "10.0x1.4.40"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(parsePrinterName(text, error));
        EXPECT_NE(error.find("four decimal numbers from 0 to 255 without leading zeros"),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(kPrinterNameForms), std::string::npos) << error;
    }
}

// A byte-order mark or a control is invisible in a name, and would go to the resolver or the
// terminal as it is: the name is refused, the character shown escaped.
TEST(PrinterNameTest, AnInvisibleCharacterIsRefusedAndShownEscaped) {
    const std::pair<const char *, const char *> rows[] = {
        {"\xEF\xBB\xBF"
         "127.0.0.1",
         "\\uFEFF127.0.0.1"},
        {"printer\xE2\x80\x8B.example", "printer\\u200B.example"},
        {"com3\x1B[2J", "com3\\x1B[2J"},
        {"queue:Label\tPrinter", "queue:Label\\x09Printer"},
        {"usb:/dev/usb/lp0\n", "usb:/dev/usb/lp0\\x0A"},
    };
    for (const auto &[text, shown] : rows) {
        SCOPED_TRACE(shown);
        std::string error;
        EXPECT_FALSE(parsePrinterName(text, error));
        EXPECT_EQ(error.rfind(
                      "bad printer name \"" + std::string(shown) + "\" (a control or invisible", 0),
                  0u)
            << error;
    }
    // A queue's name in the ANSI code page is no UTF-8, and is no invisible character either.
    std::string error;
    EXPECT_TRUE(parsePrinterName("queue:\xB1\xEA \xC7\xA9", error)) << error;
}

TEST(PrinterNameTest, ANetworkNameLikeAPortsGetsAHint) {
    const std::pair<const char *, const char *> rows[] = {
        {"usb1", "usb"},
        {"USB2:9100", "usb"},
        {"lpt3", "lpt1 or lpt2"},
        {"com", "com1 (com1 to com999)"},
        {"usb", ""},
        {"lpt1", ""},
        {"usbhub.example", ""},
        {"computer", ""},
        {"10.0.0.5", ""},
    };
    for (const auto &[text, hint] : rows) {
        SCOPED_TRACE(text);
        std::string error;
        const std::optional<PrinterName> name = parsePrinterName(text, error);
        ASSERT_TRUE(name) << error;
        EXPECT_EQ(portNameHint(*name), hint);
    }
}

// A malformed bare IPv6 address is bad input (exit 2), not an unreachable printer.
TEST(PrinterNameTest, AMalformedBareIpv6AddressIsRefused) {
    for (const char *text :
         {"10.0.0.5:9100:", ":::", "1:2:3:4:5:6:7:8:9", "::1::2", "::ffff:127.0.0.010"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(parsePrinterName(text, error));
    }
}

} // namespace
