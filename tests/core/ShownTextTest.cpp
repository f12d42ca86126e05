// What a box shows of outside bytes: all of a small text up to its zero byte, the beginning of
// a large one, cut where no line or character breaks, and its size.
#include "ShownText.h"

#include "RowName.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

struct Row {
    const char *name;
    std::string start;
    std::uint64_t total;
    std::string shown;
};

std::string note(std::uint64_t total, std::size_t shown) {
    return "[" + std::to_string(total) + " bytes in all; only the first " + std::to_string(shown) +
           " are shown]";
}

// A limit of 8 bytes stands for the real one.
constexpr std::size_t kLimit = 8;

class ShownTextRule : public testing::TestWithParam<Row> {};

TEST_P(ShownTextRule, ShowsWhatTheBoxMayHold) {
    const Row &row = GetParam();
    EXPECT_EQ(ShownText(row.start, row.total, kLimit), row.shown);
}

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

TEST(ShownText, TheDefaultLimitIsOneMebibyte) {
    const std::string line(1023, 'x');
    std::string text;
    while (text.size() < kShownTextLimit + 10)
        text += line + '\n';
    const std::string shown = ShownText(text, 50'000'000);
    EXPECT_EQ(shown, text.substr(0, kShownTextLimit) + note(50'000'000, kShownTextLimit));
    EXPECT_EQ(ShownText(text.substr(0, kShownTextLimit), kShownTextLimit),
              text.substr(0, kShownTextLimit));
}

} // namespace
