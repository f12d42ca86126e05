// The rules together on one reply, in the order the configuration read applies them.
#include "ConfigText.h"
#include "ModelLists.h"
#include "NumberText.h"

#include <gtest/gtest.h>

namespace {

// The first line is the setup record, 17 items set apart by semicolons. The lines after it are the
// detail text, in which values are found by their key.
const std::string kReply = "SP4;DA10;WD104;3;4;ST2;6;7;8;9;10;11;12;13;^AT;^Q2,40.0,3.0,0;16\r\n"
                           "TW-3412 V1.05 build 2207\r\n"
                           "USB S/N:  TK21450012\r\n"
                           "Horizontal Offset 3\r\n"
                           "Vertical Offset -6\r\n"
                           "Right Offset 12 dots\r\n"
                           "IP 192.168.1.20 (DHCP)\r\n";

// Takes the text after key, reads it as a whole number of dots and converts it: 3 dots at 12 dots
// per mm are 0.25 mm, shown as "0.3". A missing key or text that is not a number counts as 0 dots
// and gives "0.0".
std::string offsetInMillimetres(const std::string &detail, const char *key, int32_t dotsPerMm) {
    const std::string dots = ExtractConfigValue(key, detail, 0, 0);
    return DotsToMillimetres(ParseIntOrZero(QString::fromLatin1(dots)), dotsPerMm, u'.')
        .toStdString();
}

TEST(ConfigReplyTest, SetupRecordFillsLabelFields) {
    const std::vector<std::string> items =
        SplitDelimited(ExtractConfigValue("\r\n", kReply, 1, 0), ';');
    // Ends the test on a wrong count, because the checks below index as far as items[15].
    ASSERT_EQ(items.size(), 17u);
    EXPECT_EQ(CharactersThreeToSeven(items[0]), "4");
    EXPECT_EQ(CharactersThreeToSeven(items[2]), "104");
    EXPECT_EQ(CharactersThreeToSeven(items[5]), "2");
    EXPECT_EQ(items[14], "^AT");
    EXPECT_EQ(SplitDelimited(items[15], ','),
              (std::vector<std::string>{"^Q2", "40.0", "3.0", "0"}));
}

TEST(ConfigReplyTest, DetailTextGivesIdentityOffsetsAndAddress) {
    const std::string detail = ExtractConfigValue("\r\n", kReply, 2, 0);
    const std::string modelLine = ExtractConfigValue("\r\n", detail, 1, 0);
    EXPECT_EQ(modelLine, "TW-3412 V1.05 build 2207");
    // The text before the first dot is "TW-3412 V1"; the 4 cuts it back so that it ends before the
    // space.
    const std::string model = ExtractConfigValue(".", modelLine, 1, 4);
    EXPECT_EQ(model, "TW-3412");
    const std::optional<ModelList> list = LastMatchingModelList(model);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->dotsPerMm, 12);
    EXPECT_EQ(ExtractConfigValue("USB S/N:", detail, 0, 0), "TK21450012");
    EXPECT_EQ(offsetInMillimetres(detail, "Horizontal Offset", list->dotsPerMm), "0.3");
    EXPECT_EQ(offsetInMillimetres(detail, "Vertical Offset", list->dotsPerMm), "-0.5");
    // The value here is "12 dots", which is not a plain number, so it reads as 0.
    EXPECT_EQ(offsetInMillimetres(detail, "Right Offset", list->dotsPerMm), "0.0");
    EXPECT_EQ(offsetInMillimetres(detail, "Start Offset", list->dotsPerMm), "0.0");
    // The inner call gives the rest of the IP line and the outer one keeps what stands before its
    // first space, which drops "(DHCP)".
    EXPECT_EQ(ExtractConfigValue(" ", ExtractConfigValue("IP", detail, 0, 0), 1, 0),
              "192.168.1.20");
}

} // namespace
