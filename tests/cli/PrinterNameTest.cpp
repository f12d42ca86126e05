// Printers named on the command line: every form the window reaches a printer by, and names of
// no form refused with the forms that are.
#include "PrinterName.h"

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
        "tcp://10.0.0.5:9100",
        "[::1",
        "[]:9100",
        "[10.0.0.5]:9100", // brackets are for IPv6
        "[::1]9100",
        "[::1]:",
        "[::1]:70000",
        "fe80::1%eth0",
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

// A malformed bare IPv6 address is bad input (exit 2), not an unreachable printer.
TEST(PrinterNameTest, AMalformedBareIpv6AddressIsRefused) {
    for (const char *text : {"10.0.0.5:9100:", ":::", "1:2:3:4:5:6:7:8:9", "::1::2"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(parsePrinterName(text, error));
    }
}

} // namespace
