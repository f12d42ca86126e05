// Reading the printer's configuration into the label page, the port page's address, the
// printer identity and the status line.
#include "WindowFixture.h"

#include <QComboBox>
#include <QLineEdit>

using Log = std::vector<std::string>;

namespace {

// Parts the setup record from the detail text in a reply, and ends each line of the detail text.
const std::string kLineBreak = "\r\n";

// Seventeen items; the read looks at 0, 1, 2, 5, 14 and 15 only.
struct SetupRecord {
    // The defaults carry a two-letter prefix that the read drops, so SP4 shows as 4 and WD104 as
    // 104. A test changes just the member it is about and leaves the rest valid.
    std::string speed = "SP4";
    std::string darkness = "DA12";
    std::string width = "WD104";
    std::string stop = "ST2";
    std::string printMethod = "^AD";
    // Item 15 has comma parts of its own: the paper code, then label height, gap feed and gap out.
    // ^Q3 selects item 2 of the paper box.
    std::string paper = "^Q3,60.5,2.5,1.5";

    // The bare numbers are fillers that stand at their own index, which keeps the stop value at
    // item 5, the print method at 14 and the paper at 15. Adding or dropping one changes the count
    // from 17, and the read then leaves the label page alone.
    std::string str() const {
        return speed + ";" + darkness + ";" + width + ";3;4;" + stop + ";6;7;8;9;10;11;12;13;" +
               printMethod + ";" + paper + ";16";
    }
};

// The model line must come first, since the tests expect the description from there. The last line
// gets its break too, so no value ends at the bare end of the text.
std::string detailLines(const std::string &modelLine, const std::vector<std::string> &lines) {
    std::string detail = modelLine + kLineBreak;
    for (const std::string &line : lines)
        detail += line + kLineBreak;
    return detail;
}

// At this model's 24 dots per mm the four offsets come to 0.25, -0.125, 1.0 and 0.5 mm, which
// covers rounding, a negative value and exact ones.
const std::string kDetail600 =
    detailLines("TW-6024 V1.05 build 2207", {
                                                "USB S/N:  TK21450012",
                                                "Horizontal Offset  6",
                                                "Vertical Offset  -3",
                                                "Right Offset  24",
                                                "Start Offset  12",
                                                "IP  192.168.1.20 static",
                                            });

const std::string kFullReply = SetupRecord().str() + kLineBreak + kDetail600;

} // namespace

class LabelReadTest : public WindowTest {
  protected:
    QString text(const char *name) const { return find<QLineEdit>(name)->text(); }
    QComboBox *combo(const char *name) const { return find<QComboBox>(name); }
    void setText(const char *name, const QString &text) const {
        find<QLineEdit>(name)->setText(text);
    }

    // An empty reply queues nothing, so the click meets a printer that does not answer. The call
    // log is cleared after queueing and before the click, so what it holds afterwards comes from
    // this one read.
    void read(const std::string &reply) const {
        if (!reply.empty())
            fake_pelcom::queueReply(reply);
        forgetCalls();
        click("Btn_Read");
    }

    // A snapshot in a fixed order: speed, darkness, width, height, gap feed, gap out, rewind, then
    // the paper and print items as index numbers. Tests compare whole snapshots to tell a filled
    // page from an untouched one, so a new field belongs in the expected lists as well.
    QStringList labelFields() const {
        QStringList texts;
        for (const char *name : {"Ed_Speed", "Ed_Dark", "Ed_Label_W", "Ed_Label_H", "Ed_GapFeed",
                                 "Ed_GapOut", "Ed_Rewind"})
            texts << text(name);
        texts << QString::number(combo("Cbo_PaperType")->currentIndex())
              << QString::number(combo("Cbo_PrintType")->currentIndex());
        return texts;
    }
};

TEST_F(LabelReadTest, FullReplyFillsThePageTheAddressAndTheIdentity) {
    createForm();
    read(kFullReply);

    // One command asks for both the network and the setup data. The first RcvBuf takes the whole
    // reply and the second comes back empty, which ends the reading before the port is closed.
    EXPECT_EQ(fake_pelcom::log(),
              (Log{"openport(6)", "sendcommand(^XSET,NETCONFIG\r\n^XGET,CONFIG)", "RcvBuf(2049)",
                   "RcvBuf(2049)", "closeport()"}));
    // The last three values are the rewind from ST2, paper item 2 from ^Q3 and print item 1 from
    // ^AD.
    EXPECT_EQ(labelFields(), QStringList({"4", "12", "104", "60.5", "2.5", "1.5", "2", "2", "1"}));
    EXPECT_EQ(combo("Cbo_Dpi")->currentText(), "600");
    // 6, -3, 24 and 12 dots at 24 dots per mm.
    EXPECT_EQ(text("Ed_X"), "0.3");
    // -3 / 24 is -0.125, shown with one decimal as -0.1.
    EXPECT_EQ(text("Ed_Y"), "-0.1");
    EXPECT_EQ(text("Ed_Sx"), "1.0");
    EXPECT_EQ(text("Ed_Sy"), "0.5");
    EXPECT_EQ(text("Ed_IP"), "192.168.1.20");

    const PrinterIdentity &identity = form->identity();
    EXPECT_EQ(identity.PrinterDescription, "TW-6024 V1.05 build 2207");
    EXPECT_EQ(identity.PrinterModel, "TW-6024");
    EXPECT_EQ(identity.PrinterSerial, "TK21450012");
    EXPECT_EQ(identity.DotsPerMm, 24);

    // The 17 in brackets is the number of items found in the setup record, not the number of
    // fields filled.
    EXPECT_EQ(status(), "Read Time: " + stamp() +
                            " (17)  Printer: TW-6024 V1.05 build 2207  USBID: TK21450012");
    // ^Q3 is black mark paper, so the read itself must switch both captions to mark height and
    // mark offset, without a choice made in the box.
    EXPECT_EQ(find<QLabel>("Lbl_GapFeed")->text(), "标记高度(mm)");
    EXPECT_EQ(find<QLabel>("Lbl_GapOut")->text(), "标记偏移(mm)");
    // isHidden asks for the field's own state. isVisible would be false here whatever the paper
    // type, as long as the window has not been shown.
    EXPECT_FALSE(find<QLineEdit>("Ed_GapFeed")->isHidden());
    EXPECT_FALSE(find<QLineEdit>("Ed_GapOut")->isHidden());
}

// The full read comes first so that there is something to lose. A form fresh from its start could
// not tell a kept value from a design value, or a cleared one from one never set.
TEST_F(LabelReadTest, EmptyReplyClearsIdentityOffsetsAndAddressButKeepsTheLabelPage) {
    createForm();
    read(kFullReply);
    const QStringList filled = labelFields();

    read("");
    EXPECT_EQ(labelFields(), filled);
    // The resolution box keeps 600 although DotsPerMm below falls back to 8: without a matching
    // model the box is not touched, while the identity is reset.
    EXPECT_EQ(combo("Cbo_Dpi")->currentText(), "600");
    for (const char *offset : {"Ed_X", "Ed_Y", "Ed_Sx", "Ed_Sy"})
        EXPECT_EQ(text(offset), "0.0") << offset;
    EXPECT_EQ(text("Ed_IP"), "");
    const PrinterIdentity &identity = form->identity();
    EXPECT_EQ(identity.PrinterDescription, "");
    EXPECT_EQ(identity.PrinterModel, "");
    EXPECT_EQ(identity.PrinterSerial, "");
    EXPECT_EQ(identity.DotsPerMm, 8);
    // Three blanks follow "Printer:" because the empty description stands between one blank and
    // the usual two.
    EXPECT_EQ(status(), "Read Time: " + stamp() + " (0)  Printer:   USBID: ");
}

// The count must be exactly 17, neither fewer nor more. Other counts still reach the status line,
// so it shows 16 or 18 while the page keeps its design values.
TEST_F(LabelReadTest, SetupRecordFillsTheLabelPageOnlyWithSeventeenItems) {
    struct Case {
        const char *what;
        std::string reply;
        bool filled;
        int itemCount;
    };
    // Cutting at the last semicolon removes item 16 and leaves sixteen items; appending ;17 makes
    // eighteen.
    const std::string record = SetupRecord().str();
    const Case cases[] = {
        {"one line, no detail", record, true, 17},
        {"sixteen items", record.substr(0, record.rfind(';')) + kLineBreak + kDetail600, false, 16},
        {"eighteen items", record + ";17" + kLineBreak + kDetail600, false, 18},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case, or the page filled by the first case would pass for design
        // values in the next.
        createForm();
        const QStringList design = labelFields();
        read(c.reply);
        // This works because the record's values differ from the design ones, such as speed 4
        // against 3. A record equal to the design would look unfilled.
        EXPECT_EQ(labelFields() != design, c.filled);
        EXPECT_TRUE(status().startsWith(
            QString("Read Time: %1 (%2)  Printer: ").arg(stamp()).arg(c.itemCount)));
    }
    // The one-line reply has no detail text: no identity, offsets or address.
    createForm();
    read(record);
    EXPECT_EQ(form->identity().PrinterModel, "");
    EXPECT_EQ(form->identity().DotsPerMm, 8);
    EXPECT_EQ(text("Ed_X"), "0.0");
    EXPECT_EQ(status(), "Read Time: " + stamp() + " (17)  Printer:   USBID: ");
}

// The model is looked up as a piece of text inside the lists, so a short name can match several,
// and the later match overrides the earlier. TW is found in every list and ends at item 1 with 12
// dots per mm.
TEST_F(LabelReadTest, ModelNameChoosesTheResolutionLastMatchingListWins) {
    struct Case {
        const char *modelLine;
        std::string model;
        int dpiItem; // -1: the box keeps having no selection
        int32_t dotsPerMm;
        const char *horizontalOffset; // 12 dots
    };
    // Where the line has a dot, the model's length is the dot's position, counted from 1, less
    // four. TW-3412 V1.05 has it at 11 and gives seven characters; TW3.1 has it at 4 and gives
    // none. A line without a dot gives no model either.
    const Case cases[] = {
        {"TW-2408 V1.05", "TW-2408", 0, 8, "1.5"},
        {"TW-3412 V1.05", "TW-3412", 1, 12, "1.0"},
        {"TW-6024 V1.05", "TW-6024", 2, 24, "0.5"},
        {"-404 V1.05", "-404", 1, 12, "1.0"}, // a fragment of lists 1 and 4
        {"TW V1.05", "TW", 1, 12, "1.0"},     // every list
        {"ZZ-9000 V1.05", "ZZ-9000", -1, 8, "1.5"},
        {"TW3.1 build", "", -1, 8, "1.5"}, // the "." at position 4
        {"TW-3412 build", "", -1, 8, "1.5"},
    };
    createForm();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.modelLine);
        // The read leaves the box alone when no list matches. Without this reset such a row would
        // show the selection of the row before it instead of -1.
        combo("Cbo_Dpi")->setCurrentIndex(-1);
        read(SetupRecord().str() + kLineBreak + detailLines(c.modelLine, {"Horizontal Offset 12"}));
        EXPECT_EQ(form->identity().PrinterModel, c.model);
        // The description is the whole first line, even where no model could be taken from it.
        EXPECT_EQ(form->identity().PrinterDescription, c.modelLine);
        EXPECT_EQ(combo("Cbo_Dpi")->currentIndex(), c.dpiItem);
        EXPECT_EQ(form->identity().DotsPerMm, c.dotsPerMm);
        // The same 12 dots come to 1.5 mm at 8 dots per mm, 1.0 at 12 and 0.5 at 24, so the field
        // proves that the new resolution was in force before the offset was converted.
        EXPECT_EQ(text("Ed_X"), c.horizontalOffset);
    }
}

// Dots are divided by the model's dots per mm and shown with one decimal.
TEST_F(LabelReadTest, OffsetsAreDotsShownAsMillimetres) {
    struct Case {
        const char *model;
        std::string line;
        const char *field;
        const char *shown;
    };
    // 3 / 12 = 0.25 shows as 0.3 and -6 / 8 = -0.75 as -0.8, so halves go away from zero. -1 / 24
    // rounds to 0.0 and loses its minus sign. Text after the number or a fraction makes the whole
    // value 0. The last two rows mark the limit: 96 blanks before the number still read, 97 give
    // 0.0.
    const Case cases[] = {
        {"TW-3412", "Horizontal Offset 3", "Ed_X", "0.3"},
        {"TW-2408", "Vertical Offset -6", "Ed_Y", "-0.8"},
        {"TW-6024", "Start Offset -1", "Ed_Sy", "0.0"},
        {"TW-3412", "Right Offset 12 dots", "Ed_Sx", "0.0"},
        {"TW-3412", "Right Offset 12.5", "Ed_Sx", "0.0"},
        {"TW-3412", "Horizontal Offset" + std::string(97, ' ') + "12", "Ed_X", "0.0"},
        {"TW-3412", "Horizontal Offset" + std::string(96, ' ') + "12", "Ed_X", "1.0"},
    };
    createForm();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        read(SetupRecord().str() + kLineBreak +
             detailLines(std::string(c.model) + " V1.0", {c.line}));
        EXPECT_EQ(text(c.field), c.shown);
    }
}

// The blank after the address is what ends it. An address that runs up to the line break counts as
// not found and the field is emptied, just as when no IP line is there.
TEST_F(LabelReadTest, AddressIsTheTextBeforeTheFirstBlankOfItsLine) {
    struct Case {
        const char *line;
        const char *address;
    };
    const Case cases[] = {
        {"IP  10.0.0.5 static", "10.0.0.5"},
        {"IP  10.0.0.5", ""},
        {"Gateway  10.0.0.1", ""},
    };
    createForm();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // A value no row expects, so an empty field shows that the read cleared it.
        setText("Ed_IP", "0.0.0.0");
        read(SetupRecord().str() + kLineBreak + detailLines("TW-3412 V1.0", {c.line}));
        EXPECT_EQ(text("Ed_IP"), c.address);
    }
}

// Codes are compared with their case: ^q3 and ^ad are as unknown as ^Q4 and ^AX, and fall to item
// 0.
TEST_F(LabelReadTest, PaperAndPrintCodesSelectTheirItemsUnknownOnesTheFirst) {
    struct Case {
        const char *paperCode;
        const char *printMethod;
        int paperItem;
        int printItem;
    };
    const Case cases[] = {
        {"^Q1", "^AT", 0, 0}, {"^Q2", "^AD", 1, 1}, {"^Q3", "^AD", 2, 1},
        {"^Q4", "^AX", 0, 0}, {"^q3", "^ad", 0, 0},
    };
    createForm();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paperCode);
        // No row expects paper item 3, so a read that left the box alone would fail. The print box
        // starts at 1 so that the fall to item 0 shows.
        combo("Cbo_PaperType")->setCurrentIndex(3);
        combo("Cbo_PrintType")->setCurrentIndex(1);
        SetupRecord record;
        record.paper = std::string(c.paperCode) + ",40.0,3.0,2.0";
        record.printMethod = c.printMethod;
        read(record.str());
        EXPECT_EQ(combo("Cbo_PaperType")->currentIndex(), c.paperItem);
        EXPECT_EQ(combo("Cbo_PrintType")->currentIndex(), c.printItem);
    }
}

// For ^Q2 the gap out is replaced by 0 whatever the printer sent, and a gap feed of 0 becomes 3.
// That test is on the text, not on the number: 0.0 stays as it is. Other paper types, here ^Q1,
// keep both values.
TEST_F(LabelReadTest, GapLabelsShowNoExtraFeedAndNeverAZeroGap) {
    struct Case {
        const char *paper;
        const char *gapFeed;
        const char *gapOut;
    };
    const Case cases[] = {
        {"^Q2,40.0,0,5.5", "3", "0"},
        {"^Q2,40.0,0.0,5.5", "0.0", "0"},
        {"^Q2,40.0,2.5,5.5", "2.5", "0"},
        {"^Q1,40.0,0,5.5", "0", "5.5"},
    };
    createForm();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paper);
        SetupRecord record;
        record.paper = c.paper;
        read(record.str());
        EXPECT_EQ(text("Ed_GapFeed"), c.gapFeed);
        EXPECT_EQ(text("Ed_GapOut"), c.gapOut);
    }
}

// The first two characters are skipped and at most five are taken, so SP123456789 gives 12345.
// Items of two characters or fewer give an empty field and no error.
TEST_F(LabelReadTest, OnlyCharactersThreeToSevenOfAnItemReachTheField) {
    createForm();
    SetupRecord record;
    record.speed = "SP123456789";
    record.darkness = "DA";
    record.width = "W";
    record.stop = "ST9";
    read(record.str());
    EXPECT_EQ(text("Ed_Speed"), "12345");
    EXPECT_EQ(text("Ed_Dark"), "");
    EXPECT_EQ(text("Ed_Label_W"), "");
    EXPECT_EQ(text("Ed_Rewind"), "9");
}

TEST_F(LabelReadTest, ZeroByteHidesWhatFollowsIt) {
    createForm();
    const QStringList design = labelFields();
    const std::string record = SetupRecord().str();

    // Ten characters, SP4;DA12;W, stand before the zero byte. The status counts 0 items for them,
    // not three, and the detail text behind the byte is not seen.
    read(record.substr(0, 10) + '\0' + record.substr(10) + kLineBreak + kDetail600);
    EXPECT_EQ(labelFields(), design);
    EXPECT_EQ(form->identity().PrinterDescription, "");
    EXPECT_EQ(status(), "Read Time: " + stamp() + " (0)  Printer:   USBID: ");

    // Here the zero byte has a detail line to itself: the record and the serial before it count,
    // the offset after it does not. It is built with a count because a "\0" literal would convert
    // to an empty string.
    read(record + kLineBreak +
         detailLines("TW-3412 V1.0",
                     {"USB S/N:  TK7", std::string(1, '\0'), "Horizontal Offset 12"}));
    EXPECT_EQ(form->identity().PrinterSerial, "TK7");
    EXPECT_EQ(text("Ed_X"), "0.0");
    EXPECT_EQ(text("Ed_Speed"), "4");
}

// The read fills the page in a fixed order: paper type, height and width, gap feed, gap out, then
// speed. An error part way leaves the earlier fields new and the later ones old.
TEST_F(LabelReadTest, ShortPaperItemEndsTheReadAtTheFirstMissingElement) {
    struct Case {
        const char *paper;
        int missing;
        QStringList fieldsAfter; // Ed_Label_H, Ed_Label_W, Ed_GapFeed, Ed_GapOut, Ed_Speed
        int paperItem;
    };
    // Design values at the start, after the empty start-up read.
    const QStringList design{"40", "54", "3", "0", "3"};
    // With ^Q1,45.5 elements 0 and 1 exist, so paper type, height and width are written; element 2
    // is missing, so the gap feed keeps 3 and the speed is not reached.
    const Case cases[] = {
        {"", 0, design, 1},
        {"^Q1", 1, design, 0},
        {"^Q1,45.5", 2, {"45.5", "104", "3", "0", "3"}, 0},
        {"^Q1,45.5,2.5", 3, {"45.5", "104", "2.5", "0", "3"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paper);
        // The dialog list outlives the form, so it is emptied for each case; otherwise the reports
        // of earlier cases would pile up in the comparison.
        platform.dialogs->shown.clear();
        createForm();
        const QString before = status();
        SetupRecord record;
        record.paper = c.paper;
        read(record.str() + kLineBreak + kDetail600);

        EXPECT_EQ(platform.dialogs->shown,
                  std::vector<MessageBoxRequest>{
                      errorReport(QString("List index out of bounds (%1)").arg(c.missing))});
        // The port is closed even though the error ends the read early.
        EXPECT_EQ(fake_pelcom::log().back(), "closeport()");
        QStringList fields;
        for (const char *name : {"Ed_Label_H", "Ed_Label_W", "Ed_GapFeed", "Ed_GapOut", "Ed_Speed"})
            fields << text(name);
        EXPECT_EQ(fields, c.fieldsAfter);
        EXPECT_EQ(combo("Cbo_PaperType")->currentIndex(), c.paperItem);
        // Written before the error: identity and offsets. Not reached: status and captions.
        EXPECT_EQ(form->identity().PrinterModel, "TW-6024");
        EXPECT_EQ(text("Ed_X"), "0.3");
        EXPECT_EQ(status(), before);
        // Still the gap label caption of the design, also in the rows where the paper box already
        // stands at item 0.
        EXPECT_EQ(find<QLabel>("Lbl_GapFeed")->text(), "标签间距(mm)");
    }
}

// Creating the form runs a read of its own, so the reply must be queued before. The error in that
// read also ends the rest of the start-up: the box keeps its single COM1 instead of the two listed
// ports, and the status line stays at its two dots.
TEST_F(LabelReadTest, ShortPaperItemAtStartUpSkipsTheSerialPortList) {
    platform.serialPorts->listed = {{"COM3", ""}, {"COM5", ""}};
    SetupRecord record;
    record.paper = "^Q2,40.0";
    fake_pelcom::queueReply(record.str() + kLineBreak + kDetail600);
    createForm();

    EXPECT_EQ(platform.dialogs->shown,
              std::vector<MessageBoxRequest>{errorReport("List index out of bounds (2)")});
    auto *com = combo("Cbo_COM");
    EXPECT_EQ(com->count(), 1);
    EXPECT_EQ(com->currentIndex(), 0);
    EXPECT_EQ(com->currentText(), "COM1");
    EXPECT_EQ(status(), "..");
    EXPECT_EQ(fake_pelcom::log().back(), "closeport()");
}

// Choosing a type by hand applies the same gap rule as a read: gap labels turn a 0 feed into 3 and
// set the extra to 0. A field that does not apply is hidden and its caption emptied.
TEST_F(LabelReadTest, PaperTypeChoiceRelabelsTheGapFields) {
    struct Case {
        int item;
        bool feedShown;
        const char *feedCaption;
        bool outShown;
        const char *outCaption;
        const char *gapFeed;
        const char *gapOut;
    };
    // Each row starts with gap 0 and extra 5; the empty item leaves the previous row's state.
    const Case cases[] = {
        {0, false, "", true, "额外进纸(mm)", "0", "5"},
        {1, true, "标签间距(mm)", false, "", "3", "0"},
        {2, true, "标记高度(mm)", true, "标记偏移(mm)", "0", "5"},
        {3, true, "标记高度(mm)", true, "标记偏移(mm)", "0", "5"},
    };
    createForm();
    auto *paperType = combo("Cbo_PaperType");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // The blanks check that the zero is recognised after trimming, as item 1 then gives 3.
        // Other items leave the text untouched, blanks included, hence the trimmed comparison
        // below.
        setText("Ed_GapFeed", " 0 ");
        setText("Ed_GapOut", "5");
        paperType->setCurrentIndex(c.item);
        // QComboBox emits activated for a user's choice only, not for setCurrentIndex, so the test
        // has to send it.
        emit paperType->activated(c.item);
        EXPECT_EQ(!find<QLineEdit>("Ed_GapFeed")->isHidden(), c.feedShown);
        EXPECT_EQ(find<QLabel>("Lbl_GapFeed")->text(), c.feedCaption);
        EXPECT_EQ(!find<QLineEdit>("Ed_GapOut")->isHidden(), c.outShown);
        EXPECT_EQ(find<QLabel>("Lbl_GapOut")->text(), c.outCaption);
        EXPECT_EQ(text("Ed_GapFeed").trimmed(), c.gapFeed);
        EXPECT_EQ(text("Ed_GapOut"), c.gapOut);
    }
}

// What a printer reports is shown as it is: markup in it is text, and the status line's double
// blanks stay double.
TEST_F(LabelReadTest, TextFromThePrinterIsShownAsPlainText) {
    createForm();
    read(SetupRecord().str() + kLineBreak +
         detailLines("<b>TW-6024</b> &lt;V1.05", {"USB S/N:  <i>x</i>"}));
    const QLabel *line = find<QLabel>("Mesinfo");
    // text() returns the raw string in any format, so only this check shows that the tags are not
    // drawn as markup. The default, Qt::AutoText, would guess rich text from them.
    EXPECT_EQ(line->textFormat(), Qt::PlainText);
    EXPECT_EQ(line->text(), "Read Time: " + stamp() +
                                " (17)  Printer: <b>TW-6024</b> &lt;V1.05  USBID: <i>x</i>");
}
