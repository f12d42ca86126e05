// Sending the label page to the printer as its block of setup commands.
#include "WindowFixture.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <optional>

using Log = std::vector<std::string>;

namespace {

// The order is part of the contract: the height comes first, the offsets, feed values and ^E stand
// at indexes 6 to 10, and the print method is last. Tests below rely on these positions.
const Log kDesignSetup = {"^Q40.0,3.0",   "^W54",         "^H10", "^S3", "^P1", "^C1",
                          "~S,OFFSETX,0", "~S,OFFSETY,0", "^R0",  "~Q0", "^E0", "^AT"};

// Returns a copy of the first match, or nullopt when no command has the prefix, so a missing
// command can be compared like any other result.
std::optional<std::string> firstStartingWith(const Log &commands, const std::string &prefix) {
    auto found = std::find_if(commands.begin(), commands.end(), [&](const std::string &command) {
        return command.starts_with(prefix);
    });
    return found == commands.end() ? std::nullopt : std::optional(*found);
}

} // namespace

class LabelSetupTest : public WindowTest {
  protected:
    // Each test starts from a new form whose start-up read got no answer, so the page shows its
    // design values.
    void SetUp() override {
        WindowTest::SetUp();
        createForm();
    }
    void setText(const char *name, const QString &text) const {
        find<QLineEdit>(name)->setText(text);
    }
    QComboBox *combo(const char *name) const { return find<QComboBox>(name); }

    // Sends the page and returns the bare command texts, without the open and close entries of the
    // call log.
    Log setup() const {
        forgetCalls();
        click("Btn_Setup");
        return fake_pelcom::sentCommands();
    }
};

// Compares the complete log, so the open, the order of all commands and the close are checked
// together.
TEST_F(LabelSetupTest, DesignValuesGoOutAsTwelveCommandsBetweenOpenAndClose) {
    forgetCalls();
    click("Btn_Setup");
    Log expected{"openport(6)"};
    for (const std::string &command : kDesignSetup)
        expected.push_back("sendcommand(" + command + ")");
    expected.push_back("closeport()");
    EXPECT_EQ(fake_pelcom::log(), expected);
    EXPECT_EQ(status(), "Setup Time: " + stamp());
    // Sending the page also sets the resolution in the identity from the box; the next test but
    // one relies on this.
    EXPECT_EQ(form->identity().DotsPerMm, 12);
}

TEST_F(LabelSetupTest, HeightCommandFollowsThePaperType) {
    struct Case {
        int paperType;
        const char *height;
        const char *gap;
        const char *extra;
        std::optional<std::string> command;
    };
    // Type 0 sends a gap of 0 plus the extra, type 1 leaves out the extra, type 2 sends both, and
    // type 3 or no selection sends no height command. Numbers get one decimal: 40.05 becomes 40.1
    // and -0.04 becomes 0.0 without a sign. Blanks around a number and 1e1 are accepted, and other
    // text counts as 0.0.
    const Case cases[] = {
        {0, "40", "3", "2.5", "^Q40.0,0,2.5"},
        {1, "40", "3", "2.5", "^Q40.0,3.0"},
        {2, "40", "3", "2.5", "^Q40.0,3.0,2.5"},
        {3, "40", "3", "2.5", std::nullopt},
        {-1, "40", "3", "2.5", std::nullopt},
        {2, "40.05", "2.25", "-0.05", "^Q40.1,2.3,-0.1"},
        {2, "0.04", "-0.04", "1e1", "^Q0.0,0.0,10.0"},
        {2, " 7.5 ", "abc", "", "^Q7.5,0.0,0.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.paperType << " " << c.height << " " << c.gap << " " << c.extra);
        combo("Cbo_PaperType")->setCurrentIndex(c.paperType);
        setText("Ed_Label_H", c.height);
        setText("Ed_GapFeed", c.gap);
        setText("Ed_GapOut", c.extra);
        const Log sent = setup();
        EXPECT_EQ(firstStartingWith(sent, "^Q"), c.command);
        EXPECT_EQ(sent.size(), c.command ? 12u : 11u);
        // Without the height command the block simply starts one command earlier, with no gap or
        // placeholder.
        EXPECT_EQ(sent[c.command ? 1 : 0], "^W54");
    }
}

TEST_F(LabelSetupTest, OffsetsAreMillimetresTimesTheChosenResolutionTruncated) {
    struct Case {
        int dpiItem;
        const char *offset;
        int32_t dotsPerMm;
        const char *dots;
    };
    // The product is cut towards zero: 1.99 * 8 is 15.92 and gives 15, and -1.99 * 12 is -23.88
    // and gives -23. With no resolution selected the factor is 1, so 1.5 gives 1.
    const Case cases[] = {
        {0, "1.5", 8, "12"},  {1, "1.5", 12, "18"},  {2, "1.5", 24, "36"},    {-1, "1.5", 1, "1"},
        {0, "1.99", 8, "15"}, {1, "-0.1", 12, "-1"}, {1, "-1.99", 12, "-23"}, {1, "x", 12, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpiItem << " " << c.offset);
        combo("Cbo_Dpi")->setCurrentIndex(c.dpiItem);
        for (const char *field : {"Ed_X", "Ed_Y", "Ed_Sx", "Ed_Sy"})
            setText(field, c.offset);
        // This field is cut to a whole number too but not multiplied by the resolution: 2.9 gives
        // ^E2 in every row.
        setText("Ed_Rewind", "2.9");
        const std::string dots = c.dots;
        const Log sent = setup();
        // Takes indexes 6 to 10, which holds because the paper type keeps its design value and so
        // the height command is present.
        EXPECT_EQ(
            Log(sent.begin() + 6, sent.begin() + 11),
            (Log{"~S,OFFSETX," + dots, "~S,OFFSETY," + dots, "^R" + dots, "~Q" + dots, "^E2"}));
        EXPECT_EQ(form->identity().DotsPerMm, c.dotsPerMm);
    }
}

TEST_F(LabelSetupTest, WholeNumberFieldsSendZeroForAnythingElse) {
    struct Case {
        const char *field;
        const char *text;
        const char *command;
    };
    // A decimal, a trailing blank, an empty text and letters all give 0. A leading blank and a
    // minus sign are accepted, and $ marks a hexadecimal number, so $10 is sent as 16.
    const Case cases[] = {
        {"Ed_Speed", "3.5", "^S0"},   {"Ed_Dark", "10 ", "^H0"},    {"Ed_Dark", " 10", "^H10"},
        {"Ed_Label_W", "", "^W0"},    {"Ed_Label_W", "abc", "^W0"}, {"Ed_CopyNo", "-2", "^C-2"},
        {"Ed_PageNo", "$10", "^P16"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " '" << c.text << "'");
        const QString before = find<QLineEdit>(c.field)->text();
        setText(c.field, c.text);
        const Log sent = setup();
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.command), sent.end());
        // Puts the old text back, so the next row differs from the design values in its own field
        // alone.
        setText(c.field, before);
    }
}

TEST_F(LabelSetupTest, PrintMethodCommandClosesTheBlock) {
    // Without a selected print method the command is left out, and the block ends with ^E0 after
    // eleven commands.
    const std::pair<int, std::optional<std::string>> cases[] = {
        {0, "^AT"}, {1, "^AD"}, {-1, std::nullopt}};
    for (const auto &[item, command] : cases) {
        SCOPED_TRACE(item);
        combo("Cbo_PrintType")->setCurrentIndex(item);
        const Log sent = setup();
        EXPECT_EQ(sent.size(), command ? 12u : 11u);
        EXPECT_EQ(sent.back(), command.value_or("^E0"));
    }
}

TEST_F(LabelSetupTest, SetupRelabelsTheGapFieldsForThePaperTypeShown) {
    // Changing the index from code does not update the captions, so the label is still empty here.
    // That makes the change after the setup the work of the setup itself.
    combo("Cbo_PaperType")->setCurrentIndex(0);
    EXPECT_EQ(find<QLabel>("Lbl_GapOut")->text(), "");
    setup();
    EXPECT_EQ(find<QLabel>("Lbl_GapOut")->text(), "额外进纸(mm)");
    EXPECT_TRUE(find<QLineEdit>("Ed_GapFeed")->isHidden());
}

TEST_F(LabelSetupTest, CommaLocaleReadsAndWritesDecimalsWithAComma) {
    // Set after the form was made, so the window must look up the locale when it converts and not
    // keep one from its start. The printer's reply still uses points.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    fake_pelcom::queueReply("SP4;DA12;WD104;3;4;ST2;6;7;8;9;10;11;12;13;^AT;^Q2,40.0,3.0,0;16\r\n"
                            "TW-3412 V1.05\r\n"
                            "Horizontal Offset 6\r\n"
                            "Vertical Offset -3\r\n");
    click("Btn_Read");
    EXPECT_EQ(find<QLineEdit>("Ed_X")->text(), "0,5");
    // -3 dots / 12 is -0.25, which is rounded to one decimal and written with a comma.
    EXPECT_EQ(find<QLineEdit>("Ed_Y")->text(), "-0,3");

    setText("Ed_Label_H", "40,05");
    // With a point this is not a valid German number, so it counts as 0.
    setText("Ed_GapFeed", "2.25");
    const Log sent = setup();
    // Read as height 40,1 and gap 0,0: the decimals carry the comma of the locale into the
    // command.
    EXPECT_EQ(sent.front(), "^Q40,1,0,0");
    // -0.3 mm at 12 dots per mm is -3.6 dots.
    EXPECT_EQ(Log(sent.begin() + 6, sent.begin() + 8), (Log{"~S,OFFSETX,6", "~S,OFFSETY,-3"}));
}
