// The configuration read from a printer's reply, and the setup commands that put all or some of
// it back.
#include "configuration/Configuration.h"
#include "Replies.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Values = std::array<int64_t, kFieldCount>;

// EXPECT_TRUE records a refused reply and its reason, yet the test goes on with an empty
// Configuration. The ASSERT macros cannot be used here, because they return without a value and
// this function has one to return.
Configuration fromReply(const std::string &reply) {
    std::string error;
    std::optional<Configuration> configuration = configurationFromReply(reply, error);
    EXPECT_TRUE(configuration) << error;
    return configuration.value_or(Configuration{});
}

// Each reply is read whole and compared field by field, so a value that lands in a neighbouring
// field is caught as well as one that is converted wrongly.
TEST(ConfigurationTest, AReplyGivesEveryFieldInThePagesUnits) {
    // The values stand at the index of their Field enumerator, so a field added or moved there
    // shifts every row below. The label width, darkness, speed, counts and stop position are plain
    // whole numbers; height, gap, extra and the four offsets are tenths of a millimetre.
    struct Case {
        const char *name;
        std::string reply;
        Values values; // in the page's order; millimetres in tenths
        int32_t dpi;
    };
    // Offsets come in dots and are rounded to tenths. At 300 dpi (12 dots per mm) 6 dots are 0.5
    // mm, so 5, and -3 dots are -0.25 mm, so -3, the half going away from zero. At 200 dpi (8 per
    // mm) -16 dots give -20; at 600 dpi (24 per mm) 36 dots give 15. The paper code is one above
    // the field's value: ^Q3 reads as 2.
    const Case cases[] = {
        {"factory 300 dpi, gap labels",
         cli_test::kFactoryReply,
         {1, 1, 500, 60, 20, 0, 8, 4, 1, 1, 5, -3, 0, 10, 2},
         300},
        {"200 dpi, black marks",
         "^S6;^H12;^W100;^P3;^C2;^E-5;^R8;~Q-16;^D200;^B0;^F0;^G0;^K0;^M0;^AT;^Q3,75.5,3.5,-1.5;"
         "^N0\r\n"
         "TW-2408 V1.06 build 2026\r\n"
         "USB S/N:  TWV0000200\r\n"
         "Resolution  200 dpi\r\n"
         "Horizontal Offset  12\r\n"
         "Vertical Offset  -4\r\n"
         "Right Offset  8\r\n"
         "Start Offset  -16\r\n"
         "IP  10.1.2.3 static\r\n",
         {2, 0, 755, 100, 35, -15, 12, 6, 3, 2, 15, -5, 10, -20, -5},
         200},
        {"600 dpi, continuous stock",
         "^S2;^H20;^W104;^P1;^C1;^E0;^R0;~Q0;^D600;^B0;^F0;^G0;^K0;^M0;^AD;^Q1,120.0,0.0,2.5;"
         "^N0\r\n"
         "TW-6024 V1.06 build 2026\r\n"
         "USB S/N:  TWV0000600\r\n"
         "Resolution  600 dpi\r\n"
         "Horizontal Offset  36\r\n"
         "Vertical Offset  0\r\n"
         "Right Offset  0\r\n"
         "Start Offset  0\r\n",
         {0, 1, 1200, 104, 0, 25, 20, 2, 1, 1, 15, 0, 0, 0, 0},
         600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Configuration configuration = fromReply(c.reply);
        // Going through fieldRules() instead of naming fields lets a failure print the rule's
        // name, and takes in every field that has a rule.
        for (const FieldRule &rule : fieldRules())
            EXPECT_EQ(configuration[rule.field], c.values[static_cast<std::size_t>(rule.field)])
                << rule.name;
        EXPECT_EQ(configuration.identity.resolutionDpi, c.dpi);
    }
}

TEST(ConfigurationTest, TheFactoryReplyGivesThePrintersIdentity) {
    const Configuration configuration = fromReply(cli_test::kFactoryReply);
    // The model is the first word of the description line, so both checks rest on the same line of
    // the reply.
    const auto &identity = configuration.identity;
    EXPECT_EQ(identity.description, "TW-3412 V1.06 build 2026");
    EXPECT_EQ(identity.model, "TW-3412");
    EXPECT_EQ(identity.serial, "TWV0001234");
    EXPECT_EQ(identity.address, "127.0.0.1");
}

// A reply must pass several checks before its values are used: it is not empty, its last line is
// ended, the setup record has 17 items and the paper item has 4 values. Each case fails one of
// them, and the message has to say which.
TEST(ConfigurationTest, AnAnswerCutShortIsRefusedSayingHow) {
    // This holds 15 of the 17 items and ends in a semicolon, so a case needs to add just the paper
    // item and ^N0 to make the count right.
    const std::string record = "^S4;^H8;^W60;^P1;^C1;^E2;^R0;~Q12;^D300;^B0;^F0;^G0;^K0;^M0;^AD;";
    const std::string detail = "\r\nTW-3412 V1.06 build 2026\r\nUSB S/N:  TWV0001234\r\n";
    const std::string &factory = cli_test::kFactoryReply;
    struct Case {
        const char *name;
        std::string reply;
        const char *why;
    };
    // The paper cases must get past the item count to reach the paper check. Adding ";^N0" to the
    // record gives 15 items, an empty one and ^N0, which makes 17, so the empty paper item is
    // reported and not a short record. Taking one character off the factory reply leaves its CR
    // but no LF, which still counts as an unended line.
    const Case cases[] = {
        {"nothing", "", "it is empty"},
        {"cut inside the serial", factory.substr(0, factory.find("1234")),
         "its last line has no line end"},
        {"cut between CR and LF", factory.substr(0, factory.size() - 1),
         "its last line has no line end"},
        {"a status line", "Status  00 Ready\r\n", "the setup record has 3 of 17 items"},
        {"16 items", record + "^Q2,50.0,2.0,0.0" + detail, "the setup record has 16 of 17 items"},
        {"paper item without extra", record + "^Q2,50.0,2.0;^N0" + detail,
         "the setup record's paper item has 3 of 4 values"},
        {"empty paper item", record + ";^N0" + detail,
         "the setup record's paper item has 0 of 4 values"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(configurationFromReply(c.reply, error));
        EXPECT_EQ(error, std::string("the printer's answer was incomplete (") + c.why + ")");
    }
}

// A whole answer without a value is read as such: the value is left out, never taken as 0.
TEST(ConfigurationTest, AValueTheReplyDoesNotGiveIsLeftOut) {
    // Each case swaps one piece of the factory reply for another and names the fields that must
    // then have no value. The reply as a whole has to stay acceptable, since fromReply() fails the
    // test on a refusal.
    struct Case {
        const char *name;
        std::string from;
        std::string to;
        std::vector<Field> absent;
    };
    const Case cases[] = {
        {"counts without numbers", "^P1;^C1;", "^P;^C;", {Field::PageCount, Field::CopyCount}},
        {"a darkness that is no number", "^H8;", "^Hx;", {Field::Darkness}},
        {"an unknown paper code", "^Q2,", "^Q7,", {Field::PaperType}},
        {"an unknown print method", "^AD;", "^AX;", {Field::PrintMethod}},
        {"a gap that is no number", "^Q2,50.0,2.0,", "^Q2,50.0,-,", {Field::Gap}},
        {"no vertical offset line", "Vertical Offset  -3\r\n", "", {Field::VerticalOffset}},
        {"a zero is a value", "^H8;", "^H0;", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string reply = cli_test::kFactoryReply;
        // The text in "from" has to occur in the factory reply: otherwise find() gives npos and
        // replace() throws std::out_of_range. Only its first occurrence is changed.
        reply.replace(reply.find(c.from), c.from.size(), c.to);
        const Configuration configuration = fromReply(reply);
        // Checked in both directions: the listed fields are empty and all others still have a
        // value, so one unreadable item must not take its neighbours with it. In the last case the
        // list is empty, and a darkness of 0 has to count as present.
        for (const FieldRule &rule : fieldRules()) {
            const bool absent =
                std::find(c.absent.begin(), c.absent.end(), rule.field) != c.absent.end();
            EXPECT_EQ(configuration[rule.field].has_value(), !absent) << rule.name;
        }
    }

    // Everything from the IP line on is cut away. What remains still ends with a line end, so the
    // reply is accepted and just the address is empty.
    std::string noNetwork = cli_test::kFactoryReply;
    noNetwork.erase(noNetwork.find("IP  "));
    EXPECT_EQ(fromReply(noNetwork).identity.address, "");
}

// Fifteen fields travel in twelve commands, because paper type, height, gap and extra share ^Q. On
// gap labels ^Q carries two values and leaves the extra out.
TEST(ConfigurationTest, EveryFieldGivesThePagesWholeSetup) {
    const Configuration configuration = fromReply(cli_test::kFactoryReply);
    std::vector<Field> all;
    for (const FieldRule &rule : fieldRules())
        all.push_back(rule.field);
    const std::vector<std::string> expected{"^Q50.0,2.0", "^W60", "^H8",          "^S4",
                                            "^P1",        "^C1",  "~S,OFFSETX,6", "~S,OFFSETY,-3",
                                            "^R0",        "~Q12", "^E2",          "^AD"};
    // The same configuration is given as wanted and as current, and still every command is
    // planned: planSetup() does not skip values the printer already has. Offsets go back to dots
    // with the fraction dropped: -0.3 mm at 12 dots per mm is -3.6, sent as -3.
    EXPECT_EQ(planSetup(configuration, configuration, all, 12).commands, expected);
}

// A subset sends only the commands its fields travel in; what else those commands carry keeps
// the printer's current value.
TEST(ConfigurationTest, ASubsetKeepsTheCommandsItsFieldsTravelIn) {
    const Configuration current = fromReply(cli_test::kFactoryReply);
    // Each field set below differs from the printer's current value, so a wanted value that slips
    // into a command without being asked for shows up in the text.
    Configuration wanted = current;
    wanted[Field::PaperType] = 2;
    wanted[Field::PrintMethod] = 0;
    wanted[Field::LabelHeight] = 405;
    wanted[Field::LabelWidth] = 80;
    wanted[Field::Gap] = 35;
    wanted[Field::Extra] = -10;
    wanted[Field::Darkness] = 15;
    wanted[Field::Speed] = 6;
    wanted[Field::PageCount] = 2;
    wanted[Field::CopyCount] = 3;
    wanted[Field::HorizontalOffset] = 10;
    wanted[Field::VerticalOffset] = -5;
    wanted[Field::RightOffset] = 25;
    wanted[Field::StartOffset] = -15;
    wanted[Field::StopPosition] = -3;

    struct Case {
        const char *name;
        std::vector<Field> fields;
        int32_t dotsPerMm;
        std::vector<std::string> commands;
    };
    // A paper type of 2 makes ^Q carry a third value, the extra. Asked for alone it takes height
    // 50.0, gap 2.0 and extra 0.0 from the printer, not the wanted 40.5, 3.5 and -1.0. The
    // commands follow the page's order whatever the order of the fields asked for, and a field
    // named twice is sent once. For offsets, 2.5 mm at 12 dots per mm is 30 and -0.5 mm at 8 is
    // -4.
    const Case cases[] = {
        {"darkness", {Field::Darkness}, 12, {"^H15"}},
        {"label width", {Field::LabelWidth}, 12, {"^W80"}},
        {"label height on gap labels", {Field::LabelHeight}, 12, {"^Q40.5,2.0"}},
        {"gap", {Field::Gap}, 12, {"^Q50.0,3.5"}},
        {"paper type", {Field::PaperType}, 12, {"^Q50.0,2.0,0.0"}},
        {"black marks whole",
         {Field::PaperType, Field::Gap, Field::Extra},
         12,
         {"^Q50.0,3.5,-1.0"}},
        {"print method", {Field::PrintMethod}, 12, {"^AT"}},
        {"counts", {Field::CopyCount, Field::PageCount}, 12, {"^P2", "^C3"}},
        {"offsets at 300 dpi",
         {Field::StartOffset, Field::RightOffset, Field::VerticalOffset, Field::HorizontalOffset},
         12,
         {"~S,OFFSETX,12", "~S,OFFSETY,-6", "^R30", "~Q-18"}},
        {"offsets at 200 dpi",
         {Field::HorizontalOffset, Field::VerticalOffset},
         8,
         {"~S,OFFSETX,8", "~S,OFFSETY,-4"}},
        {"stop position", {Field::StopPosition}, 12, {"^E-3"}},
        {"in the page's order",
         {Field::Speed, Field::LabelWidth, Field::Darkness},
         12,
         {"^W80", "^H15", "^S6"}},
        {"a field named twice", {Field::Darkness, Field::Darkness}, 12, {"^H15"}},
        {"none", {}, 12, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(planSetup(wanted, current, c.fields, c.dotsPerMm).commands, c.commands);
    }
}

} // namespace

namespace {

// A field the file does not give is never sent; a command that needs a value neither side has
// sends nothing at all.
TEST(ConfigurationTest, AValueNotGivenIsNeverSent) {
    const Configuration current = fromReply(cli_test::kFactoryReply);
    std::vector<Field> all;
    for (const FieldRule &rule : fieldRules())
        all.push_back(rule.field);

    // Both counts are asked for below but have no wanted value. The printer's current count must
    // not be filled in for them, since ^P and ^C would then be sent without the file having asked.
    Configuration wanted = current;
    wanted[Field::PageCount].reset();
    wanted[Field::CopyCount].reset();
    wanted[Field::Darkness] = 15;
    const SetupPlan plan = planSetup(wanted, current, all, 12);
    EXPECT_FALSE(plan.problem);
    EXPECT_EQ(std::count_if(
                  plan.commands.begin(), plan.commands.end(),
                  [](const std::string &c) { return c.starts_with("^P") || c.starts_with("^C"); }),
              0);
    EXPECT_NE(std::find(plan.commands.begin(), plan.commands.end(), "^H15"), plan.commands.end());
    // The sent list has to agree with the commands: the gap is in it because ^Q carries it, the
    // extra is not because ^Q on gap labels has no place for it.
    EXPECT_EQ(std::count(plan.sent.begin(), plan.sent.end(), Field::PageCount), 0);
    EXPECT_EQ(std::count(plan.sent.begin(), plan.sent.end(), Field::Gap), 1) << "gap labels";
    EXPECT_EQ(std::count(plan.sent.begin(), plan.sent.end(), Field::Extra), 0);

    // Just the height is asked for, so the paper type would have to come from the printer. Without
    // it the form of ^Q is unknown, and the plan must hold a problem and no command instead of a
    // guess.
    Configuration noPaperType = current;
    noPaperType[Field::PaperType].reset();
    const SetupPlan stuck = planSetup(wanted, noPaperType, {Field::LabelHeight}, 12);
    EXPECT_TRUE(stuck.commands.empty());
    EXPECT_EQ(stuck.problem, "the label height cannot be sent: neither the file nor the printer "
                             "gives the paper type");
}

// One rule for apply and diff: a printer holds a value when it shows the same tenth, or when
// its dots are what the value is sent as.
TEST(ConfigurationTest, APrinterHoldsAnOffsetItsDotsGiveOrTheValueIsSentAs) {
    // Dots are read rounded but sent with the fraction dropped, so a value may read back as
    // another tenth. At 300 dpi 0.4 mm is 4.8 dots, sent as 4, and 4 dots read as 0.3 mm: both 3
    // and 4 are held. 0.5 mm would be 6 dots, so it is not. At 200 dpi 1.6 mm is sent as 12 dots,
    // which read as 1.5 mm.
    struct Case {
        const char *name;
        int32_t dots;
        int32_t dpi;
        int64_t tenths;
        bool holds;
    };
    const Case cases[] = {
        {"the same tenth", 4, 300, 3, true},
        {"the dots 0.4 mm is sent as", 4, 300, 4, true},
        {"a tenth further", 4, 300, 5, false},
        {"200 dpi, the same tenth", 13, 200, 16, true},
        {"200 dpi, the dots 1.6 mm is sent as", 12, 200, 16, true},
        {"200 dpi, negative: -0.2 mm is sent as -1 dot", -1, 200, -2, true},
        {"600 dpi, one dot short", 9, 600, 5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string reply = cli_test::kFactoryReply;
        // The 20 characters replaced are exactly "Horizontal Offset  6", the factory line up to
        // its single digit.
        reply.replace(reply.find("Horizontal Offset  6"), 20,
                      "Horizontal Offset  " + std::to_string(c.dots));
        // The resolution follows the model name: changing just that is enough for the check below
        // to see another dpi.
        reply.replace(reply.find("TW-3412"), 7,
                      c.dpi == 200   ? "TW-2408"
                      : c.dpi == 600 ? "TW-6024"
                                     : "TW-3412");
        const Configuration printer = fromReply(reply);
        ASSERT_EQ(printer.identity.resolutionDpi, c.dpi);
        EXPECT_EQ(holdsValue(printer, Field::HorizontalOffset, c.tenths), c.holds);

        Configuration file;
        file[Field::HorizontalOffset] = c.tenths;
        // The file gives one field, so the printer's other values do not count as differences.
        // Both orders are tried because the resolution is known on the printer's side alone, and
        // the answer must not depend on which side that is.
        EXPECT_EQ(differences(file, printer).empty(), c.holds);
        EXPECT_EQ(differences(printer, file).empty(), c.holds);
    }

    // The factory darkness is 8, and the neighbouring 9 has to count as different.
    Configuration darkness;
    darkness[Field::Darkness] = 9;
    EXPECT_EQ(differences(darkness, fromReply(cli_test::kFactoryReply)).size(), 1u)
        << "only offsets are sent in dots; a field only one side gives is not compared";
}

} // namespace
