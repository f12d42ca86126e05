// The reader of the configuration reply: what it takes from one reply, and where it stops.
#include "ConfigReply.h"
#include "NumberText.h"

#include <gtest/gtest.h>

namespace {

// The first line splits into 17 items, numbered from 0. Most filler items hold their own index, so
// a read from the wrong place shows up in the failure. Item 15 is the paper item, which is split
// again at commas.
const std::string kReply = "SP4;DA10;WD104;3;4;ST2;6;7;8;9;10;11;12;13;^AT;^Q2,40.0,3.0,0;16\r\n"
                           "TW-3412 V1.05 build 2207\r\n"
                           "USB S/N:  TK21450012\r\n"
                           "Horizontal Offset 3\r\n"
                           "Vertical Offset -6\r\n"
                           "Right Offset 12 dots\r\n"
                           "IP 192.168.1.20 (DHCP)\r\n";

// Compares pairs in sequence, so the order of writing is checked as well as the values. The label
// width, 104 from WD104, falls between the height and the gap taken from the paper item.
TEST(ConfigReplyTest, SetupRecordFillsLabelFieldsInWritingOrder) {
    const ConfigReplyRead read = ReadConfigReply(kReply);
    ASSERT_EQ(read.items.size(), 17u);
    EXPECT_FALSE(read.stopError);
    std::vector<std::pair<SetupField, std::string>> written;
    for (const SetupFieldValue &value : read.setupFields)
        written.emplace_back(value.field, value.text);
    const std::vector<std::pair<SetupField, std::string>> expected{
        {SetupField::PaperType, ""},       {SetupField::PrintMethod, ""},
        {SetupField::LabelHeight, "40.0"}, {SetupField::LabelWidth, "104"},
        {SetupField::GapFeed, "3.0"},      {SetupField::GapOut, "0"},
        {SetupField::Speed, "4"},          {SetupField::Darkness, "10"},
        {SetupField::Rewind, "2"}};
    EXPECT_EQ(written, expected);
    // The first two fields have an empty text and carry their choice as an index instead.
    EXPECT_EQ(read.setupFields[0].item, 1) << "^Q2: gap labels";
    EXPECT_EQ(read.setupFields[1].item, 0) << "^AT";
}

// The description line yields the model, and the model decides the resolution used below to turn
// dots into millimetres.
TEST(ConfigReplyTest, DetailTextGivesIdentityOffsetsAndAddress) {
    const ConfigReplyRead read = ReadConfigReply(kReply);
    EXPECT_EQ(read.description, "TW-3412 V1.05 build 2207");
    EXPECT_EQ(read.model, "TW-3412");
    ASSERT_TRUE(read.list);
    EXPECT_EQ(read.list->dpiItem, 1);
    EXPECT_EQ(read.dotsPerMm, 12);
    EXPECT_EQ(read.serial, "TK21450012");
    // "12 dots" is no number; a missing key reads as 0.
    EXPECT_EQ(read.offsetDots, (std::array<int32_t, 4>{3, -6, 0, 0}));
    // -6 dots at 12 dots per millimetre are -0.5 mm.
    EXPECT_EQ(DotsToMillimetres(read.offsetDots[VerticalOffset], read.dotsPerMm, u'.'), "-0.5");
    EXPECT_EQ(read.address, "192.168.1.20");
}

TEST(ConfigReplyTest, AnUnlistedOrMissingModelIsTakenFor200Dpi) {
    for (const char *reply : {"", "a;b\r\nXX-1 V1.0\r\n", "no line break"}) {
        SCOPED_TRACE(reply);
        const ConfigReplyRead read = ReadConfigReply(reply);
        EXPECT_FALSE(read.list);
        EXPECT_EQ(read.dotsPerMm, 8);
        // A record line with too few items fills no fields and reports no error, unlike a short
        // paper item in a full record.
        EXPECT_TRUE(read.setupFields.empty());
        EXPECT_FALSE(read.stopError);
    }
}

// A paper item of too few elements stops the read at the first one it lacks, after the fields
// written before it.
TEST(ConfigReplyTest, AShortPaperItemStopsTheReadWhereItEnds) {
    struct Case {
        const char *paper;
        std::size_t fieldsWritten;
        const char *error;
    };
    // With "^Q2,40.0" the type, method, height and width are written, then the gap needs element 2
    // and the read stops with 4 fields. An empty paper item has no elements, so even the type is
    // missing.
    const Case cases[] = {
        {"", 0, "List index out of bounds (0)"},
        {"^Q2", 2, "List index out of bounds (1)"},
        {"^Q2,40.0", 4, "List index out of bounds (2)"},
        {"^Q2,40.0,3.0", 5, "List index out of bounds (3)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paper);
        const ConfigReplyRead read = ReadConfigReply(
            std::string("SP4;DA10;WD104;3;4;ST2;6;7;8;9;10;11;12;13;^AT;") + c.paper + ";16\r\n");
        // The empty paper item still counts, because adjacent separators enclose an item.
        ASSERT_EQ(read.items.size(), 17u);
        EXPECT_EQ(read.setupFields.size(), c.fieldsWritten);
        EXPECT_EQ(read.stopError, c.error);
    }
}

} // namespace
