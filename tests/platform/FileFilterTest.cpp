// The file dialog's filters as the window writes them, in the form Qt reads: Qt takes the
// patterns of one entry separated by blanks, and a ';' inside would leave all but the first
// kind of file out of the list.
#include "QtDialogs.h"

#include <gtest/gtest.h>

TEST(FileFilter, EachEntryListsAllItsPatternsBlankSeparated) {
    const std::pair<const char *, const char *> cases[] = {
        {"选择指令文件|*.prn;*.txt", "选择指令文件 (*.prn *.txt)"},
        {"Pictures|*.bmp;*.jpg", "Pictures (*.bmp *.jpg)"},
        {"*.bmp|*.bmp|*.jpg|*.jpg", "*.bmp (*.bmp);;*.jpg (*.jpg)"},
        {"", ""},
    };
    for (const auto &[pipeFilter, qtFilter] : cases) {
        SCOPED_TRACE(pipeFilter);
        EXPECT_EQ(qtFileFilter(QString::fromUtf8(pipeFilter)), QString::fromUtf8(qtFilter));
    }
}
