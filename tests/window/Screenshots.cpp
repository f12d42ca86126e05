// Saves a picture of every page, offscreen, to <build>/screenshots/, for a look at the layout.
#include "WindowFixture.h"

#include <QDir>
#include <QTabWidget>

TEST_F(WindowTest, PictureOfEveryPage) {
    // A printer's reply fills the status line as the start-up read does.
    fake_pelcom::queueReply(kPrinterConfigReply);
    createForm();
    auto *pages = find<QTabWidget>("PageControl1");
    const QString folder = QStringLiteral(TARNWICK_TEST_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    form->show();
    for (int page = 0; page < pages->count(); ++page) {
        // The hidden demonstration page is shown here only for its picture.
        pages->setCurrentIndex(page);
        const QPixmap picture = form->grab();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(folder + QStringLiteral("/page-%1-%2.png")
                                              .arg(page + 1)
                                              .arg(pages->widget(page)->objectName())));
    }
}
