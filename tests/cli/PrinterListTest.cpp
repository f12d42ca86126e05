// Network ranges as spans of addresses, and a fleet's list: its size without a walk, and a walk
// that gives each printer once, named ones first.
#include "names/PrinterList.h"
#include "names/Ipv4Address.h"

#include <gtest/gtest.h>

namespace {

struct Range {
    const char *text;
    const char *first; // empty: refused
    const char *last;
};

const Range kRanges[] = {
    {"10.1.4.0/24", "10.1.4.1", "10.1.4.254"},
    {"10.1.4.77/24", "10.1.4.1", "10.1.4.254"}, // any address of the network names it
    {"10.1.4.0/30", "10.1.4.1", "10.1.4.2"},
    {"10.1.4.6/31", "10.1.4.6", "10.1.4.7"}, // a point-to-point pair: both are hosts
    {"10.1.4.7/32", "10.1.4.7", "10.1.4.7"},
    {"10.0.0.0/8", "10.0.0.1", "10.255.255.254"},
    {"0.0.0.0/0", "0.0.0.1", "255.255.255.254"},
    {"10.1.4.0/33", "", ""},
    {"10.1.4.0/", "", ""},
    {"10.1.4.0/+8", "", ""},
    {"10.1.4/24", "", ""},
    {"010.1.4.0/24", "", ""},
    {"10.1.4.0/024", "", ""},
};

TEST(AddressRangeTest, ARangeHoldsItsHostAddresses) {
    for (const Range &row : kRanges) {
        SCOPED_TRACE(row.text);
        const std::optional<AddressSpan> span = parseAddressRange(row.text);
        ASSERT_EQ(span.has_value(), *row.first != '\0');
        if (!span)
            continue;
        EXPECT_EQ(dottedIpv4(span->first), row.first);
        EXPECT_EQ(dottedIpv4(span->last), row.last);
    }
}

TEST(AddressRangeTest, RangesThatOverlapOrTouchAreOneSpan) {
    auto span = [](const char *text) { return *parseAddressRange(text); };
    // Contained, overlapping, touching at either end, in no order; and one apart.
    const std::vector<AddressSpan> merged = mergedSpans(
        {span("10.0.2.0/24"), span("10.0.0.0/23"), span("10.0.0.9/32"), span("10.0.1.255/31"),
         span("10.0.2.0/32"), span("10.0.2.255/32"), span("10.9.0.0/31")});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(dottedIpv4(merged[0].first), "10.0.0.1");
    EXPECT_EQ(dottedIpv4(merged[0].last), "10.0.2.255");
    EXPECT_EQ(dottedIpv4(merged[1].first), "10.9.0.0");
    EXPECT_EQ(addressCount(merged), 767u + 2u);
}

PrinterName networkPrinter(const std::string &host, const std::string &port) {
    PrinterName name;
    name.kind = PrinterName::Kind::Network;
    name.text = host + ":" + port;
    name.host = host;
    name.port = port;
    return name;
}

std::vector<std::string> walked(const PrinterList &list) {
    std::vector<std::string> texts;
    PrinterList::Walk walk(list);
    while (const std::optional<PrinterName> name = walk.next())
        texts.push_back(name->text);
    EXPECT_EQ(walk.taken(), texts.size());
    return texts;
}

TEST(PrinterListTest, ARangeAddressThatIsANamedPrinterIsWorkedOnceAsTheNamedOne) {
    PrinterList list({networkPrinter("10.0.0.2", "9100"), networkPrinter("10.0.0.1", "9101"),
                      networkPrinter("10.0.0.9", "9100")},
                     {*parseAddressRange("10.0.0.0/30")});
    // 10.0.0.1 on another port is another printer; 10.0.0.9 lies outside the range.
    const std::vector<std::string> expected = {"10.0.0.2:9100", "10.0.0.1:9101", "10.0.0.9:9100",
                                               "10.0.0.1"};
    EXPECT_EQ(walked(list), expected);
    EXPECT_EQ(list.size(), expected.size());

    // A scan's addresses carry its port, against which the named printers are weighed.
    list.setRangePort("9101", true);
    const std::vector<std::string> scanned = {"10.0.0.2:9100", "10.0.0.1:9101", "10.0.0.9:9100",
                                              "10.0.0.2:9101"};
    EXPECT_EQ(walked(list), scanned);
    EXPECT_EQ(list.size(), scanned.size());
}

TEST(PrinterListTest, ARangeAddressThatANamedHostResolvesToIsWorkedOnce) {
    PrinterName host = networkPrinter("printer-7.example", "9100");
    host.text = "printer-7.example";
    const PrinterList list({host}, {*parseAddressRange("10.0.0.0/30")},
                           {"printer-7.example:9100", "10.0.0.2:9100", "10.0.0.1:9101"});
    const std::vector<std::string> expected = {"printer-7.example", "10.0.0.1"};
    EXPECT_EQ(walked(list), expected);
    EXPECT_EQ(list.size(), expected.size());
}

TEST(PrinterListTest, RangesApartAreWalkedEachFromItsFirstAddress) {
    const PrinterList list({},
                           {*parseAddressRange("10.0.2.0/29"), *parseAddressRange("10.0.0.0/30")});
    const std::vector<std::string> expected = {"10.0.0.1", "10.0.0.2", "10.0.2.1", "10.0.2.2",
                                               "10.0.2.3", "10.0.2.4", "10.0.2.5", "10.0.2.6"};
    EXPECT_EQ(walked(list), expected);
}

TEST(PrinterListTest, TheWholeAddressSpaceIsCountedWithoutBeingMade) {
    const PrinterList list({}, {*parseAddressRange("0.0.0.0/0"), *parseAddressRange("10.0.0.0/8")});
    EXPECT_EQ(list.size(), (uint64_t{1} << 32) - 2);
    PrinterList::Walk walk(list);
    EXPECT_EQ(walk.next()->host, "0.0.0.1");
    EXPECT_EQ(walk.next()->host, "0.0.0.2");
}

} // namespace
