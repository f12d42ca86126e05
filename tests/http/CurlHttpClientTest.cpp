// What the HTTP client does to the rest of the application while it waits.
#include "LoopbackWebServer.h"
#include "http/CurlHttpClient_linux.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

TEST(CurlHttpClient, HoldsUserInputBackUntilTheRequestEnds) {
    LoopbackWebServer server;
    CurlHttpClient client(std::chrono::milliseconds(300));
    QLineEdit typing;
    typing.show();
    // Queued as the windowing system would, before the request starts waiting: the client's
    // own event loop runs while the key waits in the queue.
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        typing.windowHandle(), QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");

    EXPECT_THROW(client.get(QUrl(server.base() + "/silent")), std::runtime_error);
    EXPECT_EQ(typing.text(), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(typing.text(), "x");
}
