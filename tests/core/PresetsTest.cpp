#include "Presets.h"

#include <gtest/gtest.h>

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

TEST(PresetsTest, IndexOutsideTableSendsNull) {
    for (int index : {-1, 14, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(PresetCommand(index), "NULL");
    }
}

} // namespace
