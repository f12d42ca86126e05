// The virtual printer's protocol unit: its configuration reply read by the program's reader,
// and the setup commands it reflects.
#include "ConfigReply.h"
#include "ConfigText.h"
#include "ModelLists.h"
#include "protocol/VirtualPrinter.h"
#include "server/Fleet.h"
#include "server/Options.h"

#include <gtest/gtest.h>

#include <set>

namespace vprinter {
namespace {

const std::string kQuery = std::string(kConfigurationQuery) + "\r\n";

// The serial and address are fixed, and the first test expects them back from the reply. Only
// resolution and model vary.
Identity identity(int dpi, std::string model) {
    return {std::move(model), dpi, "SN-77", "127.0.0.1"};
}

TEST(VPrinterProtocol, AnswersTheQueryInTheLayoutTheWindowReads) {
    VirtualPrinter printer(identity(300, "TW-3412"));
    std::string reply = printer.receive(kQuery);
    const ConfigReplyRead read = ReadConfigReply(reply);

    // The expectations below index items 14 and 15 directly, so the count must be right first.
    ASSERT_EQ(read.items.size(), 17u);
    for (const std::string &item : read.items)
        EXPECT_EQ(item.find_first_of(" \t\"\r\n"), std::string::npos) << item;
    EXPECT_FALSE(read.stopError);
    EXPECT_EQ(read.fieldText(SetupField::Speed), "4");
    EXPECT_EQ(read.fieldText(SetupField::Darkness), "8");
    EXPECT_EQ(read.fieldText(SetupField::LabelWidth), "60");
    EXPECT_EQ(read.fieldText(SetupField::Rewind), "2");
    // Items 14 and 15 are compared as the raw commands they hold, the others through the reader's
    // named fields.
    EXPECT_EQ(read.items[14], "^AD");
    EXPECT_EQ(SplitDelimited(read.items[15], ','),
              (std::vector<std::string>{"^Q2", "50.0", "2.0", "0.0"}));

    EXPECT_EQ(read.model, "TW-3412");
    ASSERT_TRUE(read.list);
    EXPECT_EQ(read.dotsPerMm, 12);
    EXPECT_EQ(read.serial, "SN-77");
    // The order is horizontal, vertical, right, start. At 12 dots per mm these are 0.5, -0.25, 0
    // and 1 mm.
    EXPECT_EQ(read.offsetDots, (std::array<int32_t, 4>{6, -3, 0, 12}));
    EXPECT_EQ(read.address, "127.0.0.1");
    EXPECT_TRUE(reply.ends_with("\r\n"));
}

TEST(VPrinterProtocol, FactoryOffsetsFollowTheResolution) {
    struct Case {
        int dpi;
        int32_t horizontal;
        int32_t vertical;
        int32_t start;
    };
    // The offsets grow in step with the resolution, so they stay the same length on paper: 200,
    // 300 and 600 dpi are as 2 to 3 to 6, and so are 4, 6 and 12 dots.
    const Case cases[] = {{200, 4, -2, 8}, {300, 6, -3, 12}, {600, 12, -6, 24}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpi);
        const ConfigReplyRead read =
            ReadConfigReply(VirtualPrinter(identity(c.dpi, "M-1")).receive(kQuery));
        EXPECT_EQ(read.offsetDots[HorizontalOffset], c.horizontal);
        EXPECT_EQ(read.offsetDots[VerticalOffset], c.vertical);
        EXPECT_EQ(read.offsetDots[StartOffset], c.start);
    }
}

TEST(VPrinterProtocol, ReflectsEachSetupCommandInTheNextReply) {
    struct Case {
        const char *command;
        int item; // setup-record item, or -1 for an offset
        // Read only where item is -1; the other rows leave it at its default.
        OffsetKey key;
        const char *expected;
    };
    // The number after ^Q in the reply is chosen by the fields sent. A plain 0 as second field
    // gives ^Q1, a length there without a third field gives ^Q2, and a length with a third field
    // gives ^Q3. Fields left out come back as 0.0, and -0.0 loses its sign.
    const Case cases[] = {
        {"^Q40.0,0,2.5", 15, {}, "^Q1,40.0,0.0,2.5"},
        {"^Q40.0,3.0", 15, {}, "^Q2,40.0,3.0,0.0"},
        {"^Q40.0,3.0,2.5", 15, {}, "^Q3,40.0,3.0,2.5"},
        {"^Q40.0,0.0,2.5", 15, {}, "^Q3,40.0,0.0,2.5"}, // a 0.0 mm mark is still a mark
        {"^Q-0.0,0,0.0", 15, {}, "^Q1,0.0,0.0,0.0"},
        {"^S3", 0, {}, "^S3"},
        {"^H10", 1, {}, "^H10"},
        {"^W54", 2, {}, "^W54"},
        {"^P5", 3, {}, "^P5"},
        {"^C2", 4, {}, "^C2"},
        {"^E-1", 5, {}, "^E-1"},
        {"^AT", 14, {}, "^AT"},
        {"~S,OFFSETX,-24", -1, HorizontalOffset, "-24"},
        {"~S,OFFSETY,36", -1, VerticalOffset, "36"},
        {"^R5", -1, RightOffset, "5"},
        {"~Q7", -1, StartOffset, "7"},
        // The record repeats the two offsets the setup changes, and the resolution stays.
        {"^R5", 6, {}, "^R5"},
        {"~Q7", 7, {}, "~Q7"},
        {"^R5", 8, {}, "^D300"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // A new printer for each row, so that no row depends on the commands before it.
        VirtualPrinter printer(identity(300, "TW-3412"));
        // Setup commands are silent; the change shows only in the reply to the query that follows.
        EXPECT_EQ(printer.receive(std::string(c.command) + "\r\n"), "");
        const ConfigReplyRead read = ReadConfigReply(printer.receive(kQuery));
        if (c.item >= 0)
            EXPECT_EQ(read.items.at(static_cast<std::size_t>(c.item)), c.expected);
        else
            EXPECT_EQ(std::to_string(read.offsetDots[c.key]), c.expected);
    }
}

TEST(VPrinterProtocol, IgnoresMalformedOrUnknownCommands) {
    VirtualPrinter fresh(identity(300, "TW-3412"));
    // The whole factory reply is the yardstick, so a command that is refused but changes some
    // other value is noticed too.
    const std::string factoryReply = fresh.receive(kQuery);
    // Most are near misses of valid commands: a trailing space in "^W5 ", two fields too few or
    // one too many for ^Q, a fraction for ^S. In "^W54\n" the line feed has no carriage return
    // before it, so it does not end the command but spoils it. After "%L" the query must still be
    // answered.
    for (const char *command : {"^Wabc", "^W", "^W5 ", "^Q40.0", "^Q1,2,3,4", "^Q40,0,x", "^S3.5",
                                "~S,OFFSETX,", "^A", "^ATX", "~S,CANCEL", "%L", "^W54\n"}) {
        SCOPED_TRACE(command);
        VirtualPrinter printer(identity(300, "TW-3412"));
        EXPECT_EQ(printer.receive(std::string(command) + "\r\n"), "");
        EXPECT_EQ(printer.receive(kQuery), factoryReply);
    }
}

TEST(VPrinterProtocol, SplitsCommandsAtCrLfWhateverTheChunks) {
    VirtualPrinter whole(identity(200, "TW-2408"));
    const std::string stream = std::string("^W54\r\n^AT\r\n") + kQuery;
    // The two setup commands answer nothing, so this is one configuration reply.
    const std::string expected = whole.receive(stream);

    VirtualPrinter bytewise(identity(200, "TW-2408"));
    std::string reply;
    // Single bytes also split CR from LF, the hardest place for the splitting to keep its state
    // between calls.
    for (char byte : stream)
        reply += bytewise.receive(std::string_view(&byte, 1));
    EXPECT_EQ(reply, expected);
    // Equal replies alone could both have missed the setup, so the width is checked by itself.
    EXPECT_EQ(ReadConfigReply(reply).items.at(2), "^W54");

    EXPECT_EQ(bytewise.receive("^XGET,CONFIG"), "") << "no answer before the line end";
    // The bare line end completes the query held over from the call before. The setup has not
    // changed since, so the reply is the same again.
    EXPECT_EQ(bytewise.receive("\r\n"), expected);
}

TEST(VPrinterProtocol, LastCommandWithoutLineEndCountsWhenThePeerHangsUp) {
    VirtualPrinter printer(identity(300, "TW-3412"));
    printer.receive("^H3\r\n^W70");
    // ^H3 had its line end, ^W70 did not. Without this call the query's bytes would be added to
    // the pending ^W70 and neither would be understood.
    printer.endConnection();
    // The same printer object is asked after the hang-up, so the setup must outlive the
    // connection.
    const ConfigReplyRead read = ReadConfigReply(printer.receive(kQuery));
    EXPECT_EQ(read.items.at(1), "^H3");
    EXPECT_EQ(read.items.at(2), "^W70");
}

TEST(VPrinterOptions, PicksTheModelOfTheResolutionUnlessOneIsNamed) {
    struct Case {
        std::vector<std::string> arguments;
        int dpi;
        const char *model;
    };
    // With no arguments the printer has 300 dpi. In the last row the named model replaces the one
    // that goes with 200 dpi, but the resolution stays as asked.
    const Case cases[] = {
        {{}, 300, "TW-3412"},
        {{"--dpi", "200"}, 200, "TW-2408"},
        {{"--dpi", "600"}, 600, "TW-6024"},
        {{"--model", "TW-X", "--dpi", "200"}, 200, "TW-X"},
    };
    for (const Case &c : cases) {
        std::string error;
        auto options = parseOptions(c.arguments, error);
        ASSERT_TRUE(options) << error;
        // Without --fleet the options still hold a list, with one printer in it.
        ASSERT_EQ(options->printers.size(), 1u);
        EXPECT_EQ(options->printers[0].identity.dpi, c.dpi);
        EXPECT_EQ(options->printers[0].identity.model, c.model);
    }
}

TEST(VPrinterOptions, RejectsWhatItCannotServe) {
    // Bad values, a missing value and an unknown option and fault all count as errors. 70000 and
    // -1 lie outside the port numbers, 250 is not one of the resolutions, and "reset-after:" lacks
    // its number.
    const std::vector<std::string> rejected[] = {{"--dpi", "250"},
                                                 {"--port", "70000"},
                                                 {"--port", "-1"},
                                                 {"--port"},
                                                 {"--colour", "red"},
                                                 {"--model", "TW-3.4"},
                                                 {"--model", "TW-IP"},
                                                 {"--serial", "SHIP01"},
                                                 {"--fault", "trickle:-1"},
                                                 {"--fault", "trickle:x"},
                                                 {"--fault", "reset-after:"},
                                                 {"--fault", "flooding"}};
    for (const auto &arguments : rejected) {
        std::string error;
        EXPECT_FALSE(parseOptions(arguments, error));
        // A refusal must also come with a reason.
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // Valid arguments must still pass. A single printer uses the log path as given, while a fleet
    // adds the serials to it.
    auto options = parseOptions({"--port", "9100", "--serial", "A1", "--log", "/tmp/x"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->port, 9100);
    EXPECT_EQ(options->printers.at(0).identity.serial, "A1");
    EXPECT_EQ(options->printers.at(0).logPath, "/tmp/x");
}

TEST(VPrinterOptions, PlansEachPrinterOfAFleet) {
    std::string error;
    // The two faults overlap at printer 5: "2,4-5" makes printers 2, 4 and 5 silent, then
    // "trickle:40@5" replaces the fault of printer 5 alone.
    auto options = parseOptions({"--fleet", "6", "--fault", "silent@2,4-5", "--fault",
                                 "trickle:40@5", "--log", "/tmp/f", "--labels", "/tmp/l"},
                                error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->port, 9100);
    ASSERT_EQ(options->printers.size(), 6u);
    using Mode = Fault::Mode;
    const Mode faults[] = {Mode::None,   Mode::Silent,  Mode::None,
                           Mode::Silent, Mode::Trickle, Mode::None};
    // The widths repeat after five printers, so the sixth has 60 again.
    const int widths[] = {60, 70, 80, 90, 100, 60};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const PrinterOptions &printer = options->printers[static_cast<std::size_t>(k - 1)];
        // Seven zeros' width in all: this form holds only while k has one digit.
        const std::string serial = "TWF000000" + std::to_string(k);
        EXPECT_EQ(printer.identity.serial, serial);
        EXPECT_EQ(printer.identity.address, "127.0.0." + std::to_string(k));
        EXPECT_EQ(printer.fault.mode, faults[k - 1]);
        EXPECT_EQ(printer.logPath, "/tmp/f." + serial);
        EXPECT_EQ(printer.labelsDirectory, "/tmp/l/" + serial);
        // Darkness climbs by one per printer, from 8 for the first to 13 for the sixth, and does
        // not start again as the widths do.
        EXPECT_EQ(printer.factory.darkness, 7 + k);
        EXPECT_EQ(printer.factory.widthMm, widths[k - 1]);
        // The window finds each model in a list of the printer's own resolution.
        auto list = LastMatchingModelList(printer.identity.model);
        ASSERT_TRUE(list) << printer.identity.model;
        EXPECT_EQ(list->dotsPerMm, dotsPerMm(printer.identity.dpi));
    }
    // Asks only that the three resolutions all occur among the six printers, not in which order.
    std::set<int> resolutions;
    for (const PrinterOptions &printer : options->printers)
        resolutions.insert(printer.identity.dpi);
    EXPECT_EQ(resolutions, (std::set<int>{200, 300, 600}));
}

TEST(VPrinterOptions, FleetAddressesPortsAndModelsAsAsked) {
    struct Case {
        const char *name;
        std::vector<std::string> arguments;
        int port;
        const char *secondAddress;
        const char *secondModel;
        int secondDpi;
    };
    const Case cases[] = {
        {"free ports on 127.0.0.1",
         {"--fleet", "2", "--port", "0"},
         0,
         "127.0.0.1",
         "TW-2408",
         200},
        {"free ports from an address",
         {"--fleet", "2", "--port", "0", "--fleet-address", "127.8.0.255"},
         0,
         "127.8.1.0",
         "TW-2408",
         200},
        {"one resolution", {"--fleet", "2", "--dpi", "600"}, 9100, "127.0.0.2", "TW-6024", 600},
        {"one model", {"--fleet", "2", "--model", "TW-2204"}, 9100, "127.0.0.2", "TW-2204", 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto options = parseOptions(c.arguments, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->port, c.port);
        ASSERT_EQ(options->printers.size(), 2u);
        EXPECT_EQ(options->printers[1].identity.address, c.secondAddress);
        EXPECT_EQ(options->printers[1].identity.model, c.secondModel);
        EXPECT_EQ(options->printers[1].identity.dpi, c.secondDpi);
    }
}

TEST(VPrinterOptions, CountsSerialsOnFromTheFirst) {
    struct Case {
        const char *first;
        int number;
        const char *serial;
    };
    // The digits at the end grow by number minus one and keep their leading zeros: 0000001 plus
    // 4095 is 0004096. 99 plus 1 needs a third digit and gets it. "LAB" has no digits, so the
    // number itself is added in seven places. In the long serial "X12" stays and 345678901 becomes
    // 345678903.
    const Case cases[] = {
        {"TWF0000001", 1, "TWF0000001"},
        {"TWF0000001", 4096, "TWF0004096"},
        {"AB99", 2, "AB100"},
        {"LAB", 12, "LAB0000012"},
        {"X12345678901", 3, "X12345678903"}, // only the last nine digits count
        {"7", 3, "9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fleetSerial(c.first, c.number), c.serial) << c.first << " " << c.number;
}

} // namespace
} // namespace vprinter
