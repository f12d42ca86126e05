// The virtual printer reading its stream: commands in any split, data fields that hold anything,
// state that outlives a connection, the status replies, and bad streams that only warn.
#include "StreamText.h"
#include "protocol/VirtualPrinter.h"

#include <gtest/gtest.h>

#include <random>
#include <variant>

namespace vprinter {
namespace {

using namespace vprinter_test;

// One entry per print callback. Copies do not add entries; they are in count.
struct Printed {
    Label label;
    int count;
};

// A printer whose callbacks write into this object. They capture this, so the object must stay
// where it was built: a copy's printer would still write into the original. Since printer is a
// member, setup and stored graphics last from one send() to the next.
class PrinterUnderTest {
  public:
    PrinterUnderTest()
        : printer(
              {"TW-3412", 300, "TWV0001234", "127.0.0.1"},
              [this](const std::string &text) { warnings.push_back(text); },
              [this](const Label &label, int count) {
                  printed.push_back({label, count});
              }) {}

    // Feeds the bytes in pieces of the given size (0: all at once), then ends the connection.
    std::string send(const std::string &bytes, std::size_t piece = 0) {
        // A new session for each call makes every send() a connection of its own, so a label left
        // open in one call is not continued by the next.
        auto session = printer.openSession();
        std::string reply;
        if (piece == 0)
            piece = bytes.size() + 1;
        // The last piece may be shorter, as substr() stops at the end: 10 bytes in pieces of 3 go
        // in as 3, 3, 3 and 1.
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            reply += session->receive(std::string_view(bytes).substr(at, piece));
        // Comes after the last byte, because ending the session is what makes a final command
        // without CR LF count.
        session->end();
        return reply;
    }

    // Looks for part of a message in everything collected since construction or the last clear, so
    // an earlier send() can satisfy it too.
    bool warned(const std::string &part) const {
        for (const std::string &warning : warnings)
            if (warning.find(part) != std::string::npos)
                return true;
        return false;
    }

    // Both lists are declared before printer, so they exist before its callbacks can run and are
    // destroyed after it.
    std::vector<std::string> warnings;
    std::vector<Printed> printed;
    VirtualPrinter printer;
};

// The explicit length of 9 is needed: without it the string would end at the zero byte, after 7
// characters.
const std::string kAwkwardText = std::string("a,b:\r\nc\0d", 9);

// One of each element, with data that holds commas, colons, CR LF and a zero byte.
std::string everyElement() {
    // The order is fixed, because the test below picks elements by index: texts at 0 to 2, the
    // graphic at 3, the barcode at 4, the two-dimensional symbols at 5 to 9, shapes from 10 and
    // the label fill at 19. A new element belongs at the end, or those indices shift.
    return label(withData("TI10,20,C,2,1,0,1I,", kAwkwardText) + withData("TD1,2,A,", "dl") +
                 withData("TT3,4,A,", "tt") + withData("GW5,6,1,2,", std::string("\x80\x01", 2)) +
                 withData("BB7,8,A3,2,6,80,1,1,", "1234") +
                 withData("BQ9,10,0,2,H,0,4,0,", kAwkwardText) + withData("BP1,1,", "p") +
                 withData("BA2,2,", "a") + withData("BD3,3,", "d") +
                 withData("BM4,4,840,068107317,666,0,", "123456") + line("DH1,2,3,4") +
                 line("DV1,2,3,4") + line("DO1,2,3,4,5") + line("DF1,2,3,4") +
                 line("DR1,2,3,4,5,6") + line("DE1,2,3,4,5") + line("DQ1,2,3,4,5,6,7") +
                 line("DT1,2,3,4,5,6,7") + line("DD1,2,3,4,5") + line("Lo,0,0,2494,32"));
}

TEST(VPrinterStream, ReadsEveryElementTheSameWhateverThePacketSizes) {
    const std::string stream = everyElement();
    // 0 sends everything at once. Pieces of 1 separate each CR from its LF and cut through every
    // command, number and data field; the other sizes put the cuts in changing places.
    for (std::size_t piece : {0, 1, 2, 3, 7, 64}) {
        SCOPED_TRACE("piece " + std::to_string(piece));
        PrinterUnderTest p;
        // Drawing and printing a label sends nothing back to the sender.
        EXPECT_EQ(p.send(stream, piece), "");
        EXPECT_TRUE(p.warnings.empty()) << p.warnings.front();
        ASSERT_EQ(p.printed.size(), 1u);
        const auto &elements = p.printed[0].label.elements;
        ASSERT_EQ(elements.size(), 20u);

        const auto &text = std::get<TextElement>(elements[0]);
        // The data comes back whole although it holds CR LF and a colon, so its end is found by
        // the length sent before it and not by searching for a line end.
        EXPECT_EQ(text.bytes, kAwkwardText);
        EXPECT_EQ(text.font, "C");
        EXPECT_EQ(text.magnifyX, 2);
        // The rotation field was "1I": the digit gives the quarter turns and the letter after it
        // is accepted.
        EXPECT_EQ(text.quarterTurns, 1);
        EXPECT_EQ(std::get<TextElement>(elements[1]).kind, TextFont::Download);
        EXPECT_EQ(std::get<TextElement>(elements[2]).kind, TextFont::TrueType);
        const auto &graphic = std::get<GraphicElement>(elements[3]);
        EXPECT_EQ(graphic.bitmap->rows, 2);
        EXPECT_EQ(graphic.bitmap->bits, std::string("\x80\x01", 2));
        const auto &bar = std::get<BarcodeElement>(elements[4]);
        EXPECT_EQ(bar.symbology, "A3");
        EXPECT_EQ(bar.quarterTurns, 1);
        EXPECT_EQ(bar.data, "1234");
        const auto &qr = std::get<SymbolElement>(elements[5]);
        EXPECT_EQ(qr.level, 'H');
        EXPECT_EQ(qr.module, 4);
        EXPECT_EQ(qr.data, kAwkwardText);
        const auto &maxi = std::get<SymbolElement>(elements[9]);
        EXPECT_EQ(maxi.kind, SymbolKind::MaxiCode);
        EXPECT_EQ(maxi.postal, "068107317");
        const auto &box = std::get<ShapeElement>(elements[12]);
        EXPECT_EQ(box.kind, ShapeKind::Oblique);
        EXPECT_EQ(box.v[4], 5);
        EXPECT_EQ(std::get<ShapeElement>(elements[19]).kind, ShapeKind::LabelFill);
    }
}

TEST(VPrinterStream, LabelTakesTheSizeOfTheSetupAndPrintsPagesTimesCopies) {
    PrinterUnderTest p;
    p.send(line("^W54") + line("^Q40.0,3.0") + line("^P2") + line("^C3") +
           label(line("DF0,0,1,1")));
    ASSERT_EQ(p.printed.size(), 1u);
    // Two pages times three copies reach the callback as one label with a count of 6.
    EXPECT_EQ(p.printed[0].count, 6);
    EXPECT_EQ(p.printed[0].label.widthDots, 54 * 12);
    EXPECT_EQ(p.printed[0].label.heightDots, 40 * 12);
    EXPECT_EQ(p.printed[0].label.dotsPerMm, 12);

    p.send(line("^P0") + line("^C-3") + label(""));
    ASSERT_EQ(p.printed.size(), 2u);
    // Zero and negative numbers count as one and are taken without a warning, as the check after
    // the next label shows.
    EXPECT_EQ(p.printed[1].count, 1);

    p.send(line("^P100") + line("^C1") + label(""));
    ASSERT_EQ(p.printed.size(), 3u);
    EXPECT_EQ(p.printed[2].count, 100);
    EXPECT_TRUE(p.warnings.empty()) << p.warnings.front();

    p.send(line("^P1000") + line("^C1000") + label(""));
    ASSERT_EQ(p.printed.size(), 4u);
    // 100 is the most that is printed for one label. Asking for exactly 100, as above, is quiet;
    // 1000 times 1000 is cut to 100, and the warning names the million that was asked for.
    EXPECT_EQ(p.printed[3].count, 100);
    EXPECT_TRUE(p.warned("1000000 labels"));
}

TEST(VPrinterStream, ALabelHoldsTenThousandElementsAndNoMore) {
    std::string elements;
    for (int i = 0; i < 10000; ++i)
        elements += line("DF0,0,1,1");
    PrinterUnderTest p;
    p.send(label(elements));
    EXPECT_TRUE(p.warnings.empty()) << p.warnings.front();
    // One element more than the limit. The label is still printed with its first 10000 elements,
    // and only the extra one is lost.
    p.send(label(elements + line("DF0,0,1,1")));
    EXPECT_TRUE(p.warned("more than 10000 elements"));
    ASSERT_EQ(p.printed.size(), 2u);
    EXPECT_EQ(p.printed[0].label.elements.size(), 10000u);
    EXPECT_EQ(p.printed[1].label.elements.size(), 10000u);
}

TEST(VPrinterStream, StoredGraphicsHoldSixtyFourMebibytesTogether) {
    // Ten of the largest graphics, 6,480,000 bytes each, and one of 464 by 4976 that fills the
    // memory exactly.
    const std::string largest = std::string(900 * 7200, '\0');
    // 10 times 6,480,000 is 64,800,000, and 464 times 4976 is 2,308,864; together they make
    // 67,108,864 bytes, which is 64 MiB. If a size here changes, the memory is no longer exactly
    // full and the one-byte graphic below would prove nothing.
    static_assert(10 * 900 * 7200 + 464 * 4976 == 64 * 1024 * 1024);
    PrinterUnderTest p;
    // The names follow GS directly, so these are stored as G0 to G9.
    for (int i = 0; i < 10; ++i)
        p.send(withData("GSG" + std::to_string(i) + ",900,7200,", largest));
    p.send(withData("GSREST,464,4976,", std::string(464 * 4976, '\0')));
    EXPECT_TRUE(p.printer.hasGraphic("REST"));
    // Replacing a graphic by one of the same size frees the old one's bytes.
    p.send(withData("GSG0,900,7200,", largest));
    EXPECT_TRUE(p.warnings.empty()) << p.warnings.front();

    // With the memory full to the last byte, one byte more is refused and its name is not stored
    // either.
    p.send(withData("GSONE,1,1,", "x"));
    EXPECT_FALSE(p.printer.hasGraphic("ONE"));
    EXPECT_TRUE(p.warned("memory full"));
    // Deleting makes room again.
    p.send(line("~MDELG,G1") + withData("GSONE,1,1,", "x"));
    EXPECT_TRUE(p.printer.hasGraphic("ONE"));
}

TEST(VPrinterStream, ALineWithoutItsLineEndIsKeptUpTo64KiB) {
    // Leading zeros make the longest line an ordinary width command.
    const std::string longest = "^W" + std::string(64 * 1024 - 4, '0') + "54";
    PrinterUnderTest p;
    // Every byte of the line arrives before its CR LF.
    p.send(line(longest), longest.size());
    EXPECT_TRUE(p.warnings.empty()) << p.warnings.front();
    EXPECT_EQ(p.printer.setup().widthMm, 54);

    // One zero more than before makes 3 + 65532 + 2 = 65537 bytes. The new ending 77 tells a
    // dropped line from one cut short or carried out: the width has to stay 54.
    const std::string tooLong = "^W0" + longest.substr(2, longest.size() - 4) + "77";
    p.send(line(tooLong), tooLong.size());
    EXPECT_TRUE(p.warned("line longer than 65536 bytes dropped"));
    EXPECT_EQ(p.printer.setup().widthMm, 54);
}

TEST(VPrinterStream, StoredGraphicsOutliveTheConnectionUntilDeleted) {
    PrinterUnderTest p;
    p.send(withData("GSLOGO,1,1,", "\xff"));
    EXPECT_TRUE(p.printer.hasGraphic("LOGO"));
    // Another connection than the one that stored the graphic; Y places it by name at 5, 5 + 1.
    p.send(label(line("Y5,6,LOGO")));
    ASSERT_EQ(p.printed.size(), 1u);
    ASSERT_EQ(p.printed[0].label.elements.size(), 1u);
    const auto &placed = std::get<GraphicElement>(p.printed[0].label.elements[0]);
    EXPECT_EQ(placed.x, 5);
    EXPECT_EQ(placed.bitmap->bits, "\xff");

    p.send(line("~MDELG,LOGO") + label(line("Y5,6,LOGO")));
    EXPECT_FALSE(p.printer.hasGraphic("LOGO"));
    // A missing graphic costs only its own element. The label itself is still printed, here with
    // nothing on it.
    EXPECT_TRUE(p.printed[1].label.elements.empty());
    EXPECT_TRUE(p.warned("no stored graphic named LOGO"));

    // The window deletes before every store, so deleting what is not there is no fault.
    p.warnings.clear();
    p.send(line("~MDELG,LOGO") + line("~MDELG,NEVER_STORED"));
    EXPECT_TRUE(p.warnings.empty()) << p.warnings.front();
}

TEST(VPrinterStream, ConfigurationLabelWrapsItsLinesAndLosesNoCharacter) {
    PrinterUnderTest p;
    // The reply to ^XGET,CONFIG serves as the expected text, since ~V prints the same
    // configuration. The width is set first so that both show it.
    const std::string reply = p.send(line("^W25") + line("^XGET,CONFIG"));
    p.send(line("~V"));
    ASSERT_EQ(p.printed.size(), 1u);
    // 25 mm less a 1 mm margin each side, in characters of 10 dots.
    const std::size_t fits = (25 * 12 - 2 * 12) / 10;
    std::string printed;
    for (const Element &element : p.printed[0].label.elements) {
        // std::get throws on any other kind of element, so this also requires the label to hold
        // nothing but text.
        const auto &text = std::get<TextElement>(element);
        EXPECT_LE(text.bytes.size(), fits) << text.bytes;
        printed += text.bytes;
    }
    std::string expected = reply;
    // Line ends are taken out because the label shows them as separate elements. What is left must
    // match exactly, so wrapping may neither drop a space nor add a hyphen.
    std::erase(expected, '\r');
    std::erase(expected, '\n');
    EXPECT_EQ(printed, expected);
}

TEST(VPrinterStream, AnswersThePresetsAPrinterAnswers) {
    PrinterUnderTest p;
    struct Case {
        const char *command;
        const char *replyStart;
    } cases[] = {
        {"~B", "TW-3412 V1.06 build 2026\r\n"},
        {"^XGET,CONFIG", "^S4;^H8;^W60;"},
        {"~S,CHECK", "Status  00 Ready\r\n"},
        {"~S,STATUS", "Status  00 Ready\r\nJobs  0\r\nPrinted  0\r\n"},
        {"^NS", "IP  127.0.0.1 static\r\n"},
    };
    // Runs before anything is printed, because the status case expects zero jobs and zero printed
    // labels. Only the start of each reply is compared, then its line end.
    for (const Case &c : cases) {
        std::string reply = p.send(line(c.command));
        EXPECT_TRUE(reply.starts_with(c.replyStart)) << c.command << ": " << reply;
        EXPECT_TRUE(reply.ends_with("\r\n")) << c.command;
    }
    // These are accepted without an answer and, as the check after the loop shows, without a
    // warning.
    for (const char *silent :
         {"^XSET,NETCONFIG", "~S,ESA", "~S,ESZ", "~S,CANCEL", "~S,SENSOR,0", "~Z", "^Z"})
        EXPECT_EQ(p.send(line(silent)), "") << silent;
    EXPECT_TRUE(p.warnings.empty()) << p.warnings.front();

    // The two print presets each print a label, and the status counts every label printed.
    p.send(line("~T") + line("~V") + line("^C3") + label(""));
    // Three callbacks but five labels: one for ~T, one for ~V and three copies of the last. The
    // status counts copies, the callback does not.
    EXPECT_EQ(p.printed.size(), 3u);
    EXPECT_NE(p.send(line("~S,STATUS")).find("Printed  5\r\n"), std::string::npos);
}

TEST(VPrinterStream, EachConnectionHasItsOwnLabelInProgress) {
    PrinterUnderTest p;
    auto first = p.printer.openSession();
    auto second = p.printer.openSession();
    // The first label stays open while the second connection sends a complete one. The second is
    // therefore printed first, with its own two elements, and the first then ends with its single
    // one.
    first->receive(line("%L") + line("DF0,0,1,1"));
    second->receive(label(line("DF0,0,2,2") + line("DF0,0,3,3")));
    first->receive(line("%E"));
    EXPECT_TRUE(p.warnings.empty()) << p.warnings.front();
    ASSERT_EQ(p.printed.size(), 2u);
    EXPECT_EQ(p.printed[0].label.elements.size(), 2u);
    EXPECT_EQ(p.printed[1].label.elements.size(), 1u);
}

TEST(VPrinterStream, FactoryPresetRestoresTheSetup) {
    PrinterUnderTest p;
    p.send(line("^W99") + line("^AT"));
    EXPECT_EQ(p.printer.setup().widthMm, 99);
    p.send(line("^Z"));
    EXPECT_EQ(p.printer.setup().widthMm, 60);
    EXPECT_TRUE(p.printer.setup().directThermal);

    // A printer that left the factory set up otherwise returns to its own setup.
    LabelSetup own = factorySetup(12);
    own.darkness = 11;
    own.widthMm = 80;
    p.printer.setFactorySetup(own);
    // setFactorySetup() takes effect at once, before any ^Z, and also replaces what ^Z returns to
    // later.
    EXPECT_EQ(p.printer.setup().widthMm, 80);
    p.send(line("^W99") + line("^H2"));
    p.send(line("^Z"));
    EXPECT_EQ(p.printer.setup().widthMm, 80);
    EXPECT_EQ(p.printer.setup().darkness, 11);
}

TEST(VPrinterStream, LastCommandWithoutLineEndStillCounts) {
    PrinterUnderTest p;
    // The label end has no CR LF, so it is carried out only when send() ends the session.
    p.send(line("%L") + line("DF0,0,4,4") + "%E");
    EXPECT_EQ(p.printed.size(), 1u);
    p.send(line("%L") + "TI1,1,A,1,1,0,0,2:ok");
    // The text's two data bytes did arrive, but without %E there is nothing to print, and ending
    // the connection does not end the label for the sender.
    EXPECT_EQ(p.printed.size(), 1u); // the label never ended
    p.send(line("^W77") + "^H3");
    EXPECT_EQ(p.printer.setup().widthMm, 77);
    EXPECT_EQ(p.printer.setup().darkness, 3);
}

// The warning is a fragment to search for, not the full message. elementsKept applies to every
// label the stream prints, and a stream that prints none passes whatever its value.
struct BadStream {
    const char *name;
    std::string bytes;
    const char *warning;
    std::size_t elementsKept = 0;
};

class VPrinterBadStream : public testing::TestWithParam<BadStream> {};

TEST_P(VPrinterBadStream, WarnsPrintsNothingWrongAndStillAnswers) {
    const BadStream &bad = GetParam();
    PrinterUnderTest p;
    p.send(bad.bytes);
    // The list is tested again in the message, because here a failure may mean that there is no
    // warning at all, and front() needs one.
    EXPECT_TRUE(p.warned(bad.warning)) << (p.warnings.empty() ? "no warning" : p.warnings.front());
    for (const Printed &printed : p.printed)
        EXPECT_EQ(printed.label.elements.size(), bad.elementsKept);
    // Sent on a new connection, so this shows that the bad stream left the printer itself able to
    // answer.
    EXPECT_TRUE(p.send(line("^XGET,CONFIG")).starts_with("^S"));
}

// Each stream has one thing wrong. The truncated graphic announces 4 bytes and delivers 2; the
// length mismatch has 3 bytes where 2 by 2 needs 4; the graphic that is too wide has 1000 bytes
// per row, 8000 dots against 7200. A cancelled or cleared label is gone, so its %E finds no start,
// and starting again drops the elements gathered so far.
INSTANTIATE_TEST_SUITE_P(
    Streams, VPrinterBadStream,
    testing::Values(
        BadStream{"TruncatedGraphic", line("%L") + "GW0,0,2,2,4:\x01\x02", "bytes short"},
        BadStream{"TruncatedStoredGraphic", "GSX,10,10,100:abc", "bytes short"},
        BadStream{"AbsurdDataLength", label("GW0,0,9,9,99999999999:"), "refused"},
        BadStream{"GraphicWiderThanTheBound",
                  label(withData("GW0,0,1000,1,", std::string(1000, 'x'))), "larger than 7200"},
        BadStream{"GraphicLengthMismatch", label(withData("GW0,0,2,2,", "abc")), "bytes per row"},
        BadStream{"LabelWiderThanTheBound", line("^W5000") + label(line("DF0,0,1,1")), "refused"},
        BadStream{"UnknownCommand", line("HELLO"), "unknown command"},
        BadStream{"MalformedSetup", line("^W5.5"), "malformed setup"},
        BadStream{"MalformedShape", label(line("DF1,2,3")), "malformed"},
        BadStream{"NegativeSize", label(line("DE1,2,-3,4,1")), "negative"},
        BadStream{"HugeNumber", label(line("DF1,2,3,99999999999")), "malformed"},
        BadStream{"ElementOutsideALabel", line("DF1,2,3,4"), "outside a label"},
        BadStream{"DataNotFollowedByLineEnd", label("TI1,1,A,1,1,0,0,2:okX\r\n"), "no CR LF",
                  1}, // the data was whole; only the "X" after it is unknown
        BadStream{"LabelNeverEnded", line("%L") + line("DF0,0,1,1"), "inside a label"},
        BadStream{"LabelEndWithoutStart", line("%E"), "without a label start"},
        BadStream{"LabelStartedAgain", line("%L") + line("DF0,0,1,1") + label(""), "started again"},
        BadStream{"EndOfACancelledLabel",
                  line("%L") + line("DF0,0,1,1") + line("~S,CANCEL") + line("%E"),
                  "without a label start"},
        BadStream{"EndOfAClearedLabel", line("%L") + line("DF0,0,1,1") + line("~Z") + line("%E"),
                  "without a label start"},
        BadStream{"BadMagnification", label(withData("TI1,1,A,0,1,0,0,", "x")), "magnification"},
        BadStream{"BadQrLevel", label(withData("BQ1,1,0,2,X,0,4,0,", "x")), "level"},
        BadStream{"ShapeWithAFieldTooMany", label(line("DR1,2,3,4,5,6,7")), "expected 6 fields"},
        BadStream{"LabelFillWithAFieldTooMany", label(line("Lo,0,0,9,9,9")), "expected 4 fields"},
        BadStream{"TextWithAFieldTooMany", label(withData("TD1,2,A,3,", "x")), "malformed"},
        BadStream{"BarcodeWithAFieldTooMany", label(withData("BB1,1,Q,2,6,80,0,1,9,", "x")),
                  "malformed"},
        BadStream{"SymbolWithAFieldTooMany", label(withData("BD1,1,1,", "x")), "malformed"}),
    [](const auto &info) { return std::string(info.param.name); });

// A bound the printer keeps: a stream just within it is taken without a warning, one just past
// it is warned about and leaves nothing of itself on the label.
struct Bound {
    const char *name;
    std::string within;
    std::string past;
    const char *warning;
};

class VPrinterBound : public testing::TestWithParam<Bound> {};

// Two separate printers, so nothing the first stream set or stored can affect the second. Each
// stream within its bound must print one label with exactly one element. A stream past it may
// print a blank label or none, and both pass.
TEST_P(VPrinterBound, TakesWhatIsWithinAndRefusesWhatIsPast) {
    const Bound &bound = GetParam();
    PrinterUnderTest within;
    within.send(bound.within);
    EXPECT_TRUE(within.warnings.empty()) << within.warnings.front();
    ASSERT_EQ(within.printed.size(), 1u);
    EXPECT_EQ(within.printed[0].label.elements.size(), 1u);

    PrinterUnderTest past;
    past.send(bound.past);
    EXPECT_TRUE(past.warned(bound.warning))
        << (past.warnings.empty() ? "no warning" : past.warnings.front());
    for (const Printed &printed : past.printed)
        EXPECT_TRUE(printed.label.elements.empty());
}

// A graphic of white dots whose data has exactly the length its two sizes call for, so only the
// bound under test can be at fault. The position is passed as text, "x,y".
std::string graphic(const std::string &position, int bytesPerRow, int rows) {
    return withData("GW" + position + "," + std::to_string(bytesPerRow) + "," +
                        std::to_string(rows) + ",",
                    std::string(std::size_t(bytesPerRow) * std::size_t(rows), '\0'));
}

// A row of 900 bytes is 7200 dots, and 901 bytes make 7208. The two data field cases past the
// bound announce a length and send no data, so the refusal must come from the number alone. The
// placed graphic is stored first in both streams, which leaves its position as the only
// difference.
INSTANTIATE_TEST_SUITE_P(
    Limits, VPrinterBound,
    testing::Values(Bound{"GraphicDataField", label(graphic("0,0", 900, 7200)),
                          label("GW0,0,1,6480001,6480001:"), "refused (at most 6480000)"},
                    Bound{"GraphicWidth", label(graphic("0,0", 900, 1)),
                          label(graphic("0,0", 901, 1)), "larger than 7200"},
                    Bound{"GraphicLength", label(graphic("0,0", 1, 7200)),
                          label(graphic("0,0", 1, 7201)), "larger than 7200"},
                    Bound{"TextDataField",
                          label(withData("TI1,1,A,1,1,0,0,", std::string(65536, 'x'))),
                          label("TI1,1,A,1,1,0,0,65537:"), "refused (at most 65536)"},
                    Bound{"HighestNumber", label(line("DF100000,100000,100000,100000")),
                          label(line("DF1,1,1,100001")), "malformed"},
                    Bound{"LowestNumber", label(line("DO-100000,-100000,1,1,1")),
                          label(line("DO-100001,1,1,1,1")), "malformed"},
                    Bound{"PlacedGraphicPosition",
                          withData("GSG,1,1,", "x") + label(line("Y100000,-100000,G")),
                          withData("GSG,1,1,", "x") + label(line("Y100001,0,G")), "malformed"},
                    Bound{"Magnification", label(withData("TI1,1,A,10,10,0,0,", "x")),
                          label(withData("TI1,1,A,1,11,0,0,", "x")), "magnification"},
                    Bound{"LabelWidth", line("^W300") + label(line("DF0,0,1,1")),
                          line("^W301") + label(line("DF0,0,1,1")), "refused"},
                    Bound{"LabelLength", line("^Q300.0,2.0") + label(line("DF0,0,1,1")),
                          line("^Q300.1,2.0") + label(line("DF0,0,1,1")), "refused"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VPrinterStream, RandomBytesOnlyWarn) {
    // The fixed seed gives the same streams in each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(8192, '\0');
        for (char &byte : bytes) {
            // Mostly the language's own letters, so the reader goes deep into its states.
            static const char alphabet[] = "%LETIGWSBQD0123456789,:\r\n~^YAHVOFREQ";
            // About a quarter of the bytes can have any value. The - 1 leaves out the zero that
            // ends the literal.
            byte = random() % 4 == 0 ? char(random()) : alphabet[random() % (sizeof alphabet - 1)];
        }
        PrinterUnderTest p;
        // The pieces are 1 to 100 bytes long, never 0, which send() would take as everything at
        // once.
        p.send(bytes, 1 + random() % 100);
        // Getting here at all is the main point; the warning confirms that the noise was noticed.
        EXPECT_FALSE(p.warnings.empty());
    }
}

} // namespace
} // namespace vprinter
