/*
 * Runs small handlers through runGuarded with a fake dialog service and checks what is left
 * afterwards, the recorded message boxes and the application's override cursor, once for a handler
 * that throws and once for one that returns.
 */
#include "HandlerGuard.h"
#include "FakePlatform.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(HandlerGuard, AnErrorEndsTheHandlerInTheApplicationsErrorBox) {
    FakeDialogs dialogs;
    bool after = false;
    runGuarded(dialogs, nullptr, [&] {
        throw std::runtime_error("List index out of bounds (3)");
        after = true;
    });
    EXPECT_FALSE(after);
    // Written out, not through errorReport(): this is where that shape is decided.
    EXPECT_EQ(dialogs.shown,
              (std::vector<MessageBoxRequest>{
                  {"List index out of bounds (3)", "Tarnwick Support App",
                   MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::Error}}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(HandlerGuard, ShowsTheBusyCursorOnlyWhileTheHandlerRuns) {
    FakeDialogs dialogs;
    Qt::CursorShape during = Qt::ArrowCursor;
    runGuarded(dialogs, nullptr, [&] {
        // A fatal assertion returns from the lambda only, so the shape is not read through a null
        // cursor, while the checks after runGuarded still run.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        during = QApplication::overrideCursor()->shape();
    });
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
}
