#include "Presets.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PresetsTest, EachItemSendsItsCommand) {
    const char *const expected[] = {
        "~B",     "^XGET,CONFIG", "~S,CHECK", "~S,STATUS", "^NS", "^XSET,NETCONFIG", "~S,ESA",
        "~S,ESZ", "~T",           "~V",       "^Z",        "~Z",  "~S,CANCEL",       "~S,SENSOR,0"};
    ASSERT_EQ(PresetCount(), static_cast<int>(std::size(expected)));
    for (int index = 0; index < PresetCount(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(PresetCommand(index), expected[index]);
    }
}

// A name is typed in scripts and completed by the shell, and must never be taken for a command.
TEST(PresetsTest, NamesAreDistinctLowerCaseWordsNoCommandBeginsWith) {
    std::set<std::string> seen;
    for (int index = 0; index < PresetCount(); ++index) {
        const std::string name = PresetName(index);
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(name).second) << "named twice";
        ASSERT_FALSE(name.empty());
        EXPECT_NE(name.front(), '-');
        EXPECT_NE(name.back(), '-');
        for (char c : name)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '-') << c;
    }
}

TEST(PresetsTest, IndexOutsideTableSendsNull) {
    for (int index : {-1, 14, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(PresetCommand(index), "NULL");
    }
}

} // namespace
