/*
 * Checks the text functions that take a configuration reply apart: cutting a piece out around a
 * key, splitting a record into items, and dropping a two-character prefix from an item. Most cases
 * are table rows run through a parameterised test, with the row name labelling the result. The
 * remaining tests use the functions as a reader of replies would, for example by feeding one
 * extraction into the next.
 */
#include "ConfigText.h"
#include "RowName.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

// Texts are std::string, not pointers, because some rows contain a zero byte that must not end
// them. The mode picks the piece: 0 the value after the key up to the line end, 1 the text before
// the key, 2 the text after it. Only the mode 1 rows use a back other than 0.
struct ExtractRow {
    const char *name;
    std::string key;
    std::string source;
    int mode;
    int back;
    std::string expected;
};

class ExtractConfigValueTest : public testing::TestWithParam<ExtractRow> {};

TEST_P(ExtractConfigValueTest, CutsThePieceTheModeAsksFor) {
    const ExtractRow &row = GetParam();
    EXPECT_EQ(ExtractConfigValue(row.key, row.source, row.mode, row.back), row.expected);
}

// 98 digits and the line break make 100 characters after the key, and the value is found. One
// digit more puts the line feed at 101, out of reach, and the result is empty.
const std::string kKeyThen98 = "K" + std::string(98, '7') + "\r\nnext";
const std::string kKeyThen99 = "K" + std::string(99, '7') + "\r\nnext";

// In mode 1 the length kept is the key's position, counted from 1, less back. The dot in "TW-3412
// V1.05 rev" is at 11, so a back of 4 keeps 7 characters, "TW-3412". With a back of 0 the key's
// first character stays: for a line break that is the carriage return, which trimming removes. A
// zero byte ends the search for keys and line ends, yet mode 2 copies past one that follows its
// key.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExtractConfigValueTest,
    testing::Values(
        ExtractRow{"EmptyKey", "", "IP 1\r\n", 0, 0, ""},
        ExtractRow{"EmptySource", "IP", "", 0, 0, ""},
        ExtractRow{"KeyMissing", "IP", "Vertical Offset 3", 0, 0, ""},
        ExtractRow{"KeyIsCaseSensitive", "IP", "ip 10.0.0.1 x", 0, 0, ""},
        ExtractRow{"UnknownMode", "IP", "IP 1\r\n", 3, 0, ""},
        ExtractRow{"NegativeMode", "IP", "IP 1\r\n", -1, 0, ""},

        ExtractRow{"ValueRunsToLineEnd", "Horizontal Offset",
                   "Horizontal Offset   12\r\nVertical Offset 3", 0, 0, "12"},
        ExtractRow{"LastLineEndsAtAppendedLineBreak", "Start Offset", "a\r\nStart Offset 7", 0, 0,
                   "7"},
        ExtractRow{"FirstOccurrenceInsideAWordCounts", "IP", "SHIPPING x\r\nIP 10.0.0.1", 0, 0,
                   "PING x"},
        ExtractRow{"LoneCarriageReturnIsNoLineEnd", "K", "K 5\rX\r\n", 0, 0, "5\rX"},
        ExtractRow{"NinetyEightCharactersFit", "K", kKeyThen98, 0, 0, std::string(98, '7')},
        ExtractRow{"NinetyNineCharactersLeaveLineFeedOutside", "K", kKeyThen99, 0, 0, ""},
        ExtractRow{"TrimsBlanksAndControls", "K", "K\t\x01 v w \x1f\r\n", 0, 0, "v w"},
        ExtractRow{"CodePageBytesAreNotTrimmed", "K", "K \xB0\xA1 \r\n", 0, 0, "\xB0\xA1"},

        ExtractRow{"RecordLineIsTextBeforeFirstLineBreak", "\r\n", "  a;b \r\nline 2\r\n", 1, 0,
                   "a;b"},
        ExtractRow{"TextWithoutLineBreakIsWholeRecordLine", "\r\n", " a;b ", 1, 0, "a;b"},
        ExtractRow{"BackZeroKeepsFirstCharacterOfKey", "X", "abXcd", 1, 0, "abX"},
        ExtractRow{"ModelNameBeforeThreeCharactersAndDot", ".", "TW-3412 V1.05 rev", 1, 4,
                   "TW-3412"},
        ExtractRow{"DotAtPositionFiveLeavesOneCharacter", ".", "ABCD.x", 1, 4, "A"},
        ExtractRow{"DotAtPositionFourLeavesNothing", ".", "ABC.x", 1, 4, ""},
        ExtractRow{"DotAtPositionOneLeavesNothing", ".", ".x", 1, 4, ""},
        ExtractRow{"NoDotLeavesNothing", ".", "TW-3412 V1", 1, 4, ""},
        ExtractRow{"NegativeBackReachesPastKey", ".", "ab.cd", 1, -1, "ab.c"},

        ExtractRow{"DetailIsTrimmedTextAfterFirstLineBreak", "\r\n",
                   "rec\r\n\r\n  Model\r\nIP 1\r\n", 2, 0, "Model\r\nIP 1"},
        ExtractRow{"DetailStopsAfter2000Characters", "\r\n",
                   "rec\r\n" + std::string(1999, 'a') + "bc", 2, 0, std::string(1999, 'a') + "b"},

        ExtractRow{"ZeroByteBeforeLineBreakHidesRecordLine", "\r\n", "ab\0cd\r\nef"s, 1, 0, ""},
        ExtractRow{"ZeroByteBeforeLineBreakHidesDetail", "\r\n", "ab\0cd\r\nef"s, 2, 0, ""},
        ExtractRow{"ZeroByteHidesLaterKeys", "IP", "x\r\n\0IP 1 y"s, 0, 0, ""},
        ExtractRow{"ZeroByteHidesLineEndOfValue", "IP", "IP 1\0\r\n"s, 0, 0, ""},
        ExtractRow{"DetailCopiesBytesPastZeroByte", "\r\n", "a\r\nb\0c"s, 2, 0, "b\0c"s}),
    RowName{});

// The IP line is read in two steps: its value first, then the part of that value before the first
// blank.
TEST(ExtractConfigValueTest, IpAddressIsTextBeforeFirstBlankOfItsValue) {
    struct Row {
        const char *name;
        std::string detail;
        std::string expected;
    };
    const Row rows[] = {
        {"AddressThenMoreText", "Model\r\nIP   192.168.1.20 (DHCP)\r\nNext 1", "192.168.1.20"},
        {"AddressAloneEmpties", "Model\r\nIP 192.168.1.20\r\nNext 1", ""},
        {"NoIpLine", "Model\r\nNext 1", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string value = ExtractConfigValue("IP", row.detail, 0, 0);
        // The blank kept by a back of 0 is trimmed off. A value that is only an address contains
        // no blank, so the key is missing and the result is empty.
        EXPECT_EQ(ExtractConfigValue(" ", value, 1, 0), row.expected);
    }
}

// The expected vector tells no items at all from one or more empty items.
struct SplitRow {
    const char *name;
    std::string text;
    char separator;
    std::vector<std::string> expected;
};

class SplitDelimitedTest : public testing::TestWithParam<SplitRow> {};

TEST_P(SplitDelimitedTest, SplitsIntoItems) {
    const SplitRow &row = GetParam();
    EXPECT_EQ(SplitDelimited(row.text, row.separator), row.expected);
}

// A blank or control character ends a plain item just as the separator does, and blanks next to a
// separator are absorbed by it. A separator as the very last character adds an empty item, but one
// followed by a blank does not: "a;" gives two items, "a; " one. Quotes count only at the start of
// an item, where they protect blanks and separators and a doubled quote stands for one.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitDelimitedTest,
    testing::Values(
        SplitRow{"EmptyTextHasNoItems", "", ';', {}},
        SplitRow{"OnlyBlanksHaveNoItems", " \t ", ';', {}},
        SplitRow{"Plain", "a;b;c", ';', {"a", "b", "c"}},
        SplitRow{"LeadingBlanksSkipped", "  a;b", ';', {"a", "b"}},
        SplitRow{"BlanksAroundSeparatorBelongToIt", "a ; b", ';', {"a", "b"}},
        SplitRow{"BlankInsideItemStartsNewItem", "ab cd;e", ';', {"ab", "cd", "e"}},
        SplitRow{"ControlCharacterEndsItem", "a\tb", ';', {"a", "b"}},
        SplitRow{"AdjacentSeparatorsGiveEmptyItem", "a;;b", ';', {"a", "", "b"}},
        SplitRow{"BlanksBetweenSeparatorsGiveEmptyItem", "a; ;b", ';', {"a", "", "b"}},
        SplitRow{"LeadingSeparatorGivesEmptyFirstItem", ";a", ';', {"", "a"}},
        SplitRow{"TrailingSeparatorGivesEmptyLastItem", "a;", ';', {"a", ""}},
        SplitRow{"LoneSeparatorGivesTwoEmptyItems", ";", ';', {"", ""}},
        SplitRow{"SeparatorFollowedByBlankIsNotLast", "a; ", ';', {"a"}},
        SplitRow{"QuotedItemKeepsBlanksAndSeparators", "\"a b;c\" ; d", ';', {"a b;c", "d"}},
        SplitRow{"DoubledQuoteStandsForOne", "\"say \"\"hi\"\"\";x", ';', {"say \"hi\"", "x"}},
        SplitRow{"EmptyQuotedItem", "\"\";x", ';', {"", "x"}},
        SplitRow{"UnclosedQuoteRunsToEnd", "\"ab;c", ';', {"ab;c"}},
        SplitRow{"TextAfterClosingQuoteStartsNewItem", "\"ab\"cd;e", ';', {"ab", "cd", "e"}},
        SplitRow{"QuoteInsidePlainItemIsKept", "a\"b;c", ';', {"a\"b", "c"}},
        SplitRow{
            "CodePageBytesArePartOfItem", "\xB1\xEA\xC7\xA9;x", ';', {"\xB1\xEA\xC7\xA9", "x"}},
        SplitRow{"PaperGroupAtComma", "^Q2,40.0,3.0,0", ',', {"^Q2", "40.0", "3.0", "0"}},
        SplitRow{"OtherSeparatorIsPlainText", "a;b,c", ',', {"a;b", "c"}}),
    RowName{});

TEST(SplitDelimitedTest, SetupRecordHasSeventeenItems) {
    const std::string record = "SP4;DA10;WD104;3;4;ST0;6;7;8;9;10;11;12;13;^AD;^Q3,30.5,2.0,1.5;16";
    const std::vector<std::string> items = SplitDelimited(record, ';');
    // Asserted, not just expected, because the lines below index up to item 16.
    ASSERT_EQ(items.size(), 17u);
    // The paper item keeps its commas, since only the semicolon separates at this level.
    EXPECT_EQ(items[14], "^AD");
    EXPECT_EQ(items[15], "^Q3,30.5,2.0,1.5");
    EXPECT_EQ(items[16], "16");
    // A closing semicolon adds an empty eighteenth item, so the count depends on how the record
    // ends.
    EXPECT_EQ(SplitDelimited(record + ";", ';').size(), 18u);
}

// Skips two characters and takes up to five: "WD104" gives "104", and "ab1234567" is cut to
// "12345". The prefix itself is not checked, and items of two characters or fewer give an empty
// text.
TEST(CharactersThreeToSevenTest, KeepsAtMostFiveCharactersFromTheThird) {
    struct Row {
        const char *name;
        std::string item;
        std::string expected;
    };
    const Row rows[] = {
        {"Empty", "", ""},
        {"TwoCharacters", "SP", ""},
        {"ThreeCharacters", "SP4", "4"},
        {"Width", "WD104", "104"},
        {"Seven", "ab12345", "12345"},
        {"LongerIsCut", "ab1234567", "12345"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CharactersThreeToSeven(row.item), row.expected);
    }
}

} // namespace
