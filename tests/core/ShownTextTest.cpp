// What a box shows of outside bytes: all of a small text up to its zero byte, the beginning of
// a large one or of one with many lines, cut where no line or character breaks, and its size;
// of a long line its start and its size.
#include "ShownText.h"

#include "RowName.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// One case: start holds the bytes at hand and total the size of the whole text, which may be far
// larger. The texts are std::string because some rows contain zero bytes, which a char pointer
// would end at.
struct Row {
    const char *name;
    std::string start;
    std::uint64_t total;
    std::string shown;
};

// The expected closing note. The rows put a line end before it where the shown text does not end
// in one, and that line end is not counted in shown.
std::string note(std::uint64_t total, std::size_t shown) {
    return "[" + std::to_string(total) + " bytes in all; only the first " + std::to_string(shown) +
           " are shown]";
}

// The pieces as one string, each cut marked as "<N>", or "<N+>" for a line that runs on.
std::string joined(const std::vector<ShownPiece> &pieces) {
    std::string text;
    for (const ShownPiece &piece : pieces) {
        text += piece.text;
        // A size of 0 marks a piece whose line was not cut.
        if (piece.cutLineSize != 0)
            text += "<" + std::to_string(piece.cutLineSize) + (piece.lineRunsOn ? "+>" : ">");
    }
    return text;
}

// A limit of 8 bytes stands for the real one.
constexpr std::size_t kLimit = 8;

class ShownTextRule : public testing::TestWithParam<Row> {};

TEST_P(ShownTextRule, ShowsWhatTheBoxMayHold) {
    const Row &row = GetParam();
    EXPECT_EQ(joined(ShownText(row.start, row.total, {.bytes = kLimit})), row.shown);
}

// Within 8 bytes the cut goes after the last line end, so "abc\ndefgh" keeps 4 bytes. Without a
// line end it goes at the limit, but between characters: one byte and three double-byte characters
// make 7, and the next character would need bytes 8 and 9, so 7 are shown. A trail byte may equal
// an ASCII letter (0x41 is 'A'), so a byte's value alone does not tell where a character starts.
// The last total is 2^32 + 4096, which a 32-bit count would turn into 4096.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShownTextRule,
    testing::Values(
        Row{"Nothing", "", 0, ""}, Row{"SmallTextWhole", "ab\r\ncd", 6, "ab\r\ncd"},
        Row{"ExactlyTheLimitWhole", "abc\r\ndef", 8, "abc\r\ndef"},
        Row{"SmallTextEndsAtItsZeroByte", "ab\0cd"s, 5, "ab"},
        Row{"SmallTextEndingInHalfACharacterStaysAsItIs", "ab\xC4", 3, "ab\xC4"},
        Row{"LargeTextCutAfterItsLastLineEnd", "ab\r\ncd\r\nef", 100,
            "ab\r\ncd\r\n" + note(100, 8)},
        Row{"LineEndAsTheLimitsLastByte", "abcdefg\nhij", 100, "abcdefg\n" + note(100, 8)},
        Row{"OneLongLineCutAtTheLimit", "abcdefghij", 100, "abcdefgh\n" + note(100, 8)},
        Row{"OneLongLineNeverCutInsideACharacter", "a\xC4\xE3\xBA\xC3\xC4\xE3\xBA\xC3", 100,
            "a\xC4\xE3\xBA\xC3\xC4\xE3\n" + note(100, 7)},
        Row{"ATrailByteThatLooksLikeAsciiIsNoBoundary", "\xC4\x41\xC4\x41\xC4\x41\xC4\x41", 100,
            "\xC4\x41\xC4\x41\xC4\x41\xC4\x41\n" + note(100, 8)},
        Row{"ALeadByteAsTheLimitsLastByteWaits", "abcdefg\xC4\xE3", 100,
            "abcdefg\n" + note(100, 7)},
        Row{"LargeTextEndsAtAZeroByteWithinTheLimit", "ab\0cd\nef"s, 100, "ab\n" + note(100, 2)},
        Row{"LargeTextStartingWithAZeroByte", "\0abcdefg"s, 100, note(100, 0)},
        Row{"AZeroBytePastTheLimitIsNotLookedAt", "abc\ndefgh\0"s, 100, "abc\n" + note(100, 4)},
        Row{"SizesPast32Bits", "abcdefg\nh", 4294971392ull, "abcdefg\n" + note(4294971392ull, 8)}),
    RowName());

// Lines of more than 4 bytes stand for long ones, within a limit of 24.
class ShownLineRule : public testing::TestWithParam<Row> {};

// The byte limit of 24 stays in force beside the line limit, so a row can meet both cuts.
TEST_P(ShownLineRule, ShowsTheStartOfALongLineAndItsSize) {
    const Row &row = GetParam();
    EXPECT_EQ(joined(ShownText(row.start, row.total, {.bytes = 24, .lineBytes = 4})), row.shown);
}

// A line's size leaves out its line end: "abcdefg\r\n" counts 7, shows 4 and keeps its CR LF. In
// the double-byte row a cut at 4 would split the second character, so 3 of 5 bytes are shown. The
// closing note counts bytes up to the cut of the whole text, including those left out of long
// lines: "abcdefgh\nxy\n" is 12 although less of it appears. With 30 x's the line has no end
// within 24 bytes, so its size is only known to be at least 24, hence "24+".
INSTANTIATE_TEST_SUITE_P(
    Rows, ShownLineRule,
    testing::Values(Row{"LinesUpToTheLineLimitWhole", "abcd\r\nab\ncd", 12, "abcd\r\nab\ncd"},
                    Row{"LongLineCutWithItsSizeBeforeItsLineEnd", "abcdefg\r\nhi", 11,
                        "abcd<7>\r\nhi"},
                    Row{"EachLongLineOnItsOwn", "abcdef\nxy\nABCDEFGH", 18, "abcd<6>\nxy\nABCD<8>"},
                    Row{"ALoneCrEndsALineAsTheBoxSees", "abc\rdefgh", 9, "abc\rdefg<5>"},
                    Row{"CutNeverInsideACharacter", "a\xC4\xE3\xBA\xC3\n", 6, "a\xC4\xE3<5>\n"},
                    Row{"ALineEndsAtTheZeroByte", "abcdef\0gh"s, 9, "abcd<6>"},
                    Row{"ALongLineBeforeTheLimitsCut", "abcdefgh\nxy\nABCDEFGHIJKLM", 100,
                        "abcd<8>\nxy\n" + note(100, 12)},
                    Row{"ALineThatRunsOnPastTheLimit", std::string(30, 'x'), 100,
                        "xxxx<24+>\n" + note(100, 24)}),
    RowName());

// Two lines stand for the most a box takes, within a limit of 24 bytes.
class ShownLineCountRule : public testing::TestWithParam<Row> {};

TEST_P(ShownLineCountRule, LeavesOutTheLinesPastTheCount) {
    const Row &row = GetParam();
    EXPECT_EQ(joined(ShownText(row.start, row.total, {.bytes = 24, .lines = 2})), row.shown);
}

// The count can cut a text that fits the byte limit: of the 8 bytes "ab\ncd\nef" the first two
// lines, 6 bytes, remain. In the CR row the second line ends after byte 5, and the line feed that
// follows it only sets off the note. In the last row the byte limit first cuts 30 bytes to the 8
// of four whole lines, then the count leaves 4, and the note names that final number.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShownLineCountRule,
    testing::Values(
        Row{"ExactlyTheCountWhole", "ab\ncd\n", 6, "ab\ncd\n"},
        Row{"ExactlyTheCountWithoutALastLineEndWhole", "ab\ncd", 5, "ab\ncd"},
        Row{"MoreLinesCutAfterTheCountWithTheSize", "ab\ncd\nef", 8, "ab\ncd\n" + note(8, 6)},
        Row{"CrLfIsOneLineEndAndALoneCrIsOne", "a\r\nb\rc\nd", 8, "a\r\nb\r\n" + note(8, 5)},
        Row{"CountedAfterTheLimitsCut", "a\nb\nc\nd\nefghijklmnopqrstuvwxyz", 100,
            "a\nb\n" + note(100, 4)}),
    RowName());

TEST(ShownText, TheDefaultLimitIsOneMebibyte) {
    // With its line end each line takes 1024 bytes, so the limit falls right after a line end and
    // no byte before it is given up. The lines are also too short and too few to meet the other
    // two limits.
    const std::string line(1023, 'x');
    std::string text;
    while (text.size() < kShownTextLimit + 10)
        text += line + '\n';
    const std::string shown = joined(ShownText(text, 50'000'000));
    EXPECT_EQ(shown, text.substr(0, kShownTextLimit) + note(50'000'000, kShownTextLimit));
    // A text of exactly the limit is whole and gets no note.
    EXPECT_EQ(joined(ShownText(text.substr(0, kShownTextLimit), kShownTextLimit)),
              text.substr(0, kShownTextLimit));
}

TEST(ShownText, TheDefaultsTakeLinesOfFourKibibytesAndTwentyThousandLines) {
    const std::string line(4096, 'x');
    // The total is 4096 + 1 + 4097 = 8194. The first line just fits, and the second is one byte
    // over.
    EXPECT_EQ(joined(ShownText(line + "\n" + line + "y", 8194)), line + "\n" + line + "<4097>");
    std::string lines;
    for (int line = 0; line < 20'001; ++line)
        lines += "~V\r\n";
    // Each line is 4 bytes, so 20,000 of the 20,001 lines end at byte 80,000.
    EXPECT_EQ(joined(ShownText(lines, lines.size())),
              lines.substr(0, 80'000) + note(lines.size(), 80'000));
    // Without its first line the text has exactly 20,000 lines and stays whole.
    EXPECT_EQ(joined(ShownText(lines.substr(4), lines.size() - 4)), lines.substr(4));
}

} // namespace
