// The WinHTTP client against a web server inside the test, on loopback: the page and the headers
// that go with the request, the cookie kept for the run, and every failure in the words the
// Linux client uses. The client's own event loop serves the server while the request waits.
#include "http/WinHttpClient_win.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <vector>

using std::chrono::milliseconds;

namespace {

// Works without a thread of its own: its slots run only while an event loop turns on the test's
// thread. Bytes gather per socket in pending_ until a request head is complete, then the head is
// logged in requests and its path alone picks the canned answer.
class CannedWebServer {
  public:
    // Port 0 lets the system choose a free port, which base() then puts into the URLs. The inner
    // loop drains the queue because one newConnection signal may stand for several waiting
    // sockets.
    CannedWebServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { take(socket); });
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    std::vector<QByteArray> requests; // each request's head, oldest first

  private:
    void take(QTcpSocket *socket) {
        // A reference into the map, so a head that arrives in pieces grows across calls; the first
        // call for a socket creates an empty entry.
        QByteArray &head = pending_[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        requests.push_back(head);
        // "GET /page HTTP/1.1" splits at blanks into "GET", "/page" and the rest, so index 1 is
        // the path; value() gives an empty array if the line has no second part.
        const QByteArray path = head.split(' ').value(1);
        // Empties the map's entry through the reference, so it must come after the head has been
        // copied to requests and the path taken out.
        head.clear();
        answer(socket, path);
    }
    void answer(QTcpSocket *socket, const QByteArray &path) {
        const QByteArray close = "Connection: close\r\n";
        if (path == "/page")
            reply(socket, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nSet-Cookie: session=tw42\r\n" +
                              close + "\r\nhello");
        else if (path == "/missing")
            reply(socket, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n" + close + "\r\n");
        else if (path == "/moved")
            reply(socket, "HTTP/1.1 302 Found\r\nLocation: /page\r\nContent-Length: 0\r\n" + close +
                              "\r\n");
        else if (path == "/cut")
            reply(socket, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n" + close + "\r\n0123456789");
        else if (path == "/toolarge") {
            // One byte beyond the limit, 16777217 in all, so the case tests the exact edge.
            const QByteArray page(LimitedHttpClient::kMaximumBodySize + 1, 'x');
            reply(socket, "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(page.size()) +
                              "\r\n" + close + "\r\n" + page);
        } else if (path == "/trickle") {
            // At ten bytes a second the promised 100000 would take close to three hours, so a
            // limit of the client has to end the request.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n" + close + "\r\n");
            // The socket owns the timer, so the dripping stops when the socket is destroyed.
            auto *drip = new QTimer(socket);
            QObject::connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            drip->start(100);
        }
        // "/silent" gets no answer.
    }
    static void reply(QTcpSocket *socket, const QByteArray &bytes) {
        socket->write(bytes);
        // Qt closes only after the bytes still waiting have been written, so even the largest page
        // goes out whole before the connection ends.
        socket->disconnectFromHost();
    }
    QTcpServer server_;
    std::map<QTcpSocket *, QByteArray> pending_;
};

// Turns the outcome into text, so a request that unexpectedly succeeds shows up as a mismatch with
// the expected message. Exceptions not derived from std::runtime_error pass through.
QString failureOf(WinHttpClient &client, const QString &url) {
    try {
        client.get(QUrl(url));
    } catch (const std::runtime_error &error) {
        return QString::fromStdString(error.what());
    }
    return QStringLiteral("no failure");
}

quint16 closedLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // closed again when probe goes
}

} // namespace

TEST(WinHttpClient, FetchesThePageWithTheHeadersAndSendsTheCookieBack) {
    CannedWebServer server;
    WinHttpClient client;
    EXPECT_EQ(client.get(QUrl(server.base() + "/page")), "hello");
    EXPECT_EQ(client.get(QUrl(server.base() + "/page")), "hello");
    // An assertion that ends the test here, because the lines below index both requests.
    ASSERT_EQ(server.requests.size(), 2u);
    const QByteArray &first = server.requests[0];
    EXPECT_TRUE(first.startsWith("GET /page HTTP/1.1\r\n")) << first.toStdString();
    for (const char *header : {"Accept: text/html, */*", "Content-Type: text/html",
                               "User-Agent: Mozilla/3.0 (compatible; Indy Library)"})
        EXPECT_TRUE(first.contains(header)) << header;
    EXPECT_FALSE(first.contains("Cookie:"));
    EXPECT_TRUE(server.requests[1].contains("Cookie: session=tw42"));
}

TEST(WinHttpClient, EachFailureInTheClientsWords) {
    // The time limits default to the client's own, so only the cases about time have to name one.
    struct Case {
        const char *what;
        QString path;
        QString message;
        milliseconds readTimeout = WinHttpClient::kDefaultReadTimeout;
        milliseconds totalTimeout = WinHttpClient::kDefaultTotalTimeout;
    };
    // Has to be listening before the cases are built, since the redirect's expected message
    // contains its port.
    CannedWebServer server;
    const Case cases[] = {
        {"not found", "/missing", "HTTP/1.1 404 Not Found"},
        {"redirect", "/moved", "Redirect to " + server.base() + "/page not followed"},
        {"cut short", "/cut",
         "The page did not arrive whole: transfer closed with 90 bytes remaining to read"},
        {"a byte too large", "/toolarge", "Reply larger than 16777216 bytes"},
        {"no answer", "/silent", "Read timed out", milliseconds(300)},
        // A byte every 100 ms, and the read limit far above the whole request's.
        {"body trickles", "/trickle", "Request timed out after 1 s", milliseconds(5000),
         milliseconds(1000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The limits are constructor arguments, so each case needs its own client.
        WinHttpClient client(c.readTimeout, c.totalTimeout);
        EXPECT_EQ(failureOf(client, server.base() + c.path).toStdString(), c.message.toStdString());
    }
    // None of the cases asks for /page itself; a request for it could only come from following the
    // redirect of /moved.
    for (const QByteArray &request : server.requests)
        EXPECT_FALSE(request.startsWith("GET /page ")) << "redirect followed";

    WinHttpClient client;
    EXPECT_EQ(failureOf(client, QStringLiteral("http://127.0.0.1:%1/").arg(closedLoopbackPort())),
              "Connection refused");
}
