// What the HTTP client does to the rest of the application while it waits.
#include "QtHttpClient.h"
#include "LoopbackWebServer.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

TEST(QtHttpClient, HoldsUserInputBackUntilTheRequestEnds) {
    LoopbackWebServer server;
    QtHttpClient client(std::chrono::milliseconds(300));
    QLineEdit typing;
    typing.show();
    bool typedDuringRequest = false;
    // Queued as the windowing system would, while the request waits for its reply.
    QTimer::singleShot(0, &typing, [&] {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            typing.windowHandle(), QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        typedDuringRequest = true;
    });

    EXPECT_THROW(client.get(QUrl(server.base() + "/silent")), std::runtime_error);
    ASSERT_TRUE(typedDuringRequest);
    EXPECT_EQ(typing.text(), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(typing.text(), "x");
}
