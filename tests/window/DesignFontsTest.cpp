// On Linux the window brings its design faces itself: the caption measurements mean something
// only in them.
#include "WindowFixture.h"

#include <QFontInfo>

TEST_F(WindowTest, DrawsInTheFacesItsDesignNames) {
    createForm();
    EXPECT_EQ(QFontInfo(find<QLabel>("Mesinfo")->font()).family().toStdString(), "Tahoma");
    EXPECT_EQ(QFontInfo(find<QWidget>("Rich_Reply")->font()).family().toStdString(),
              "MS Sans Serif");
}
