// Printers named more than once, under one name or several, are worked once: names that reach
// one address and port are one printer, and a range's address a name reaches is that printer.
#include "names/NamedPrinters.h"
#include "names/Destination.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Case {
    const char *name;
    std::vector<std::string> given;
    // Each printer worked, with the other names it was given.
    std::vector<std::pair<std::string, std::vector<std::string>>> worked;
};

const Case kCases[] = {
    {"IPv4-mapped IPv6 is its IPv4 address",
     {"127.0.0.1:9100", "[::ffff:127.0.0.1]:9100", "::ffff:127.0.0.1", "[::FFFF:7f00:1]"},
     {{"127.0.0.1:9100", {"[::ffff:127.0.0.1]:9100", "::ffff:127.0.0.1", "[::FFFF:7f00:1]"}}}},
    {"the standard port is port 9100",
     {"10.0.0.5", "10.0.0.5:9100"},
     {{"10.0.0.5", {"10.0.0.5:9100"}}}},
    {"another port is another printer",
     {"10.0.0.5", "10.0.0.5:9101", "10.0.0.6"},
     {{"10.0.0.5", {}}, {"10.0.0.5:9101", {}}, {"10.0.0.6", {}}}},
    {"IPv6 written two ways",
     {"[fd00::40]:9100", "fd00:0:0::0040"},
     {{"[fd00::40]:9100", {"fd00:0:0::0040"}}}},
    {"IPv6 addresses apart are printers apart",
     {"[fd00::40]:9100", "[fd00::41]:9100", "[fd01::40]:9100"},
     {{"[fd00::40]:9100", {}}, {"[fd00::41]:9100", {}}, {"[fd01::40]:9100", {}}}},
    {"the same name twice is no other name", {"10.0.0.5", "10.0.0.5"}, {{"10.0.0.5", {}}}},
    {"a serial port at two rates",
     {"com3", "COM3@115200", "com4"},
     {{"com3", {"COM3@115200"}}, {"com4", {}}}},
    {"a host name and its address",
     {"localhost:9100", "127.0.0.1:9100"},
     {{"localhost:9100", {"127.0.0.1:9100"}}}},
};

TEST(NamedPrintersTest, EachPrinterIsWorkedOnceUnderItsFirstName) {
    for (const Case &row : kCases) {
        SCOPED_TRACE(row.name);
        std::vector<PrinterName> named;
        for (const std::string &text : row.given) {
            std::string error;
            const std::optional<PrinterName> name = parsePrinterName(text, error);
            ASSERT_TRUE(name) << error;
            named.push_back(*name);
        }
        const NamedPrinters printers(named, 4);
        std::vector<std::pair<std::string, std::vector<std::string>>> worked;
        std::size_t merged = 0;
        for (const std::optional<PrinterName> &printer : printers.distinct())
            if (printer) {
                worked.emplace_back(printer->text, printer->alsoNamed);
                merged += printer->alsoNamed.size();
            }
        EXPECT_EQ(worked, row.worked);
        EXPECT_EQ(printers.merged().size(), merged);
    }
}

TEST(NamedPrintersTest, ARangesAddressThatANameReachesIsNamed) {
    std::vector<PrinterName> named;
    for (const char *text : {"[::ffff:10.1.4.7]", "10.1.4.9:9101"}) {
        std::string error;
        named.push_back(*parsePrinterName(text, error));
    }
    const std::vector<std::string> at = NamedPrinters(named, 1).destinations();
    auto reached = [&at](uint32_t address, const char *port) {
        return std::ranges::find(at, ipv4Destination(address, port)) != at.end();
    };
    EXPECT_TRUE(reached(0x0A010407, "9100"));
    EXPECT_FALSE(reached(0x0A010409, "9100"));
    EXPECT_FALSE(reached(0x0A010408, "9100"));
}

} // namespace
