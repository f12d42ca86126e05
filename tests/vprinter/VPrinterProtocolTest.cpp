// The virtual printer's protocol unit: its configuration reply read by the program's reader,
// and the setup commands it reflects.
#include "ConfigReply.h"
#include "ConfigText.h"
#include "protocol/VirtualPrinter.h"
#include "server/Options.h"

#include <gtest/gtest.h>

namespace vprinter {
namespace {

const std::string kQuery = std::string(kConfigurationQuery) + "\r\n";

Identity identity(int dpi, std::string model) {
    return {std::move(model), dpi, "SN-77", "127.0.0.1"};
}

TEST(VPrinterProtocol, AnswersTheQueryInTheLayoutTheWindowReads) {
    VirtualPrinter printer(identity(300, "TW-3412"));
    std::string reply = printer.receive(kQuery);
    const ConfigReplyRead read = ReadConfigReply(reply);

    ASSERT_EQ(read.items.size(), 17u);
    for (const std::string &item : read.items)
        EXPECT_EQ(item.find_first_of(" \t\"\r\n"), std::string::npos) << item;
    EXPECT_FALSE(read.stopError);
    EXPECT_EQ(read.fieldText(SetupField::Speed), "4");
    EXPECT_EQ(read.fieldText(SetupField::Darkness), "8");
    EXPECT_EQ(read.fieldText(SetupField::LabelWidth), "60");
    EXPECT_EQ(read.fieldText(SetupField::Rewind), "2");
    EXPECT_EQ(read.items[14], "^AD");
    EXPECT_EQ(SplitDelimited(read.items[15], ','),
              (std::vector<std::string>{"^Q2", "50.0", "2.0", "0.0"}));

    EXPECT_EQ(read.model, "TW-3412");
    ASSERT_TRUE(read.list);
    EXPECT_EQ(read.dotsPerMm, 12);
    EXPECT_EQ(read.serial, "SN-77");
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
        OffsetKey key;
        const char *expected;
    };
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
        VirtualPrinter printer(identity(300, "TW-3412"));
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
    const std::string factoryReply = fresh.receive(kQuery);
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
    const std::string expected = whole.receive(stream);

    VirtualPrinter bytewise(identity(200, "TW-2408"));
    std::string reply;
    for (char byte : stream)
        reply += bytewise.receive(std::string_view(&byte, 1));
    EXPECT_EQ(reply, expected);
    EXPECT_EQ(ReadConfigReply(reply).items.at(2), "^W54");

    EXPECT_EQ(bytewise.receive("^XGET,CONFIG"), "") << "no answer before the line end";
    EXPECT_EQ(bytewise.receive("\r\n"), expected);
}

TEST(VPrinterProtocol, LastCommandWithoutLineEndCountsWhenThePeerHangsUp) {
    VirtualPrinter printer(identity(300, "TW-3412"));
    printer.receive("^H3\r\n^W70");
    printer.endConnection();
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
        ASSERT_EQ(options->printers.size(), 1u);
        EXPECT_EQ(options->printers[0].identity.dpi, c.dpi);
        EXPECT_EQ(options->printers[0].identity.model, c.model);
    }
}

TEST(VPrinterOptions, RejectsWhatItCannotServe) {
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
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    auto options = parseOptions({"--port", "9100", "--serial", "A1", "--log", "/tmp/x"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->port, 9100);
    EXPECT_EQ(options->printers.at(0).identity.serial, "A1");
    EXPECT_EQ(options->printers.at(0).logPath, "/tmp/x");
}

} // namespace
} // namespace vprinter
