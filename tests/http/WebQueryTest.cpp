// The window's web query over the real HTTP client, against a web server on loopback.
#include "LoopbackWebServer.h"
#include "WindowFixture.h"
#include "http/CurlHttpClient_linux.h"
#include "http/HttpModule.h"

#include <QPlainTextEdit>
#include <QTabWidget>

using std::chrono::milliseconds;

class WebQueryTest : public WindowTest {
  protected:
    LoopbackWebServer server;

    // The window with fakes everywhere but its HTTP client.
    void
    createFormWithRealClient(const QString &downloadBase,
                             milliseconds readTimeout = CurlHttpClient::kDefaultReadTimeout,
                             milliseconds totalTimeout = CurlHttpClient::kDefaultTotalTimeout) {
        createFormWith(downloadBase, std::make_shared<CurlHttpClient>(readTimeout, totalTimeout));
    }
    void createFormWith(const QString &downloadBase, std::shared_ptr<HttpClient> client) {
        platform.endpoints.downloadBase = downloadBase;
        PlatformServices services = platform.services();
        services.httpClient = std::move(client);
        form = std::make_unique<TFrmSample>(services);
    }
    QPlainTextEdit *reply() const { return find<QPlainTextEdit>("Rich_Reply"); }
};

TEST_F(WebQueryTest, FetchesThePageWithOneGetAndShowsItsGbkText) {
    createFormWithRealClient(server.base());
    QWidget *pageBefore = find<QTabWidget>("PageControl1")->currentWidget();
    click("Btn_http");

    EXPECT_EQ(reply()->toPlainText(), "<b>打印机</b> 第1次");
    EXPECT_EQ(find<QTabWidget>("PageControl1")->currentWidget(), pageBefore);
    EXPECT_TRUE(platform.dialogs->shown.empty());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].line, "GET /tarnwick/ip138.php HTTP/1.1");
    EXPECT_EQ(requests[0].header("Accept"), "text/html, */*");
    EXPECT_EQ(requests[0].header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(requests[0].header("Content-Type"), "text/html");
    EXPECT_EQ(requests[0].header("Host"), QUrl(server.base()).authority());
    EXPECT_TRUE(requests[0].header("Cookie").isNull());
}

TEST_F(WebQueryTest, TheProgramsClientLoadsItsModuleAtTheFirstQuery) {
    createFormWith(server.base(), moduleHttpClient(TARNWICK_TEST_HTTP_MODULE));
    click("Btn_http");
    click("Btn_http");

    EXPECT_EQ(reply()->toPlainText(), "<b>打印机</b> 第2次");
    EXPECT_TRUE(platform.dialogs->shown.empty());
}

TEST_F(WebQueryTest, AMissingModuleIsNamedInTheErrorAndNothingIsSent) {
    const QString missing = QStringLiteral(TARNWICK_TEST_BINARY_DIR "/no-such-module.so");
    createFormWith(server.base(), moduleHttpClient(missing));
    reply()->setPlainText("previous reply");
    click("Btn_http");

    EXPECT_EQ(reply()->toPlainText(), "previous reply");
    ASSERT_EQ(platform.dialogs->shown.size(), 1u);
    const QString message = platform.dialogs->shown[0].text;
    EXPECT_TRUE(message.startsWith("The web query's HTTP module could not be loaded: "));
    EXPECT_TRUE(message.contains(missing)) << message.toStdString();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebQueryTest, ASecondPressReplacesThePageAndSendsTheCookieBack) {
    createFormWithRealClient(server.base());
    click("Btn_http");
    click("Btn_http");

    EXPECT_EQ(reply()->toPlainText(), "<b>打印机</b> 第2次");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].header("Cookie"), "session=tw42");
}

TEST_F(WebQueryTest, APageOfTheLargestSizeIsShown) {
    createFormWithRealClient(server.base() + "/size/" +
                             QString::number(CurlHttpClient::kMaximumBodySize));
    reply()->setPlainText("previous reply");
    click("Btn_http");

    EXPECT_TRUE(platform.dialogs->shown.empty()) << platform.dialogs->shown[0].text.toStdString();
    EXPECT_TRUE(reply()->toPlainText().startsWith("xxxxxxxx"));
}

TEST_F(WebQueryTest, AFailureKeepsThePreviousReplyAndShowsTheClientsMessage) {
    struct Case {
        const char *what;
        QString downloadBase;
        QString message;
        milliseconds readTimeout = CurlHttpClient::kDefaultReadTimeout;
        milliseconds totalTimeout = CurlHttpClient::kDefaultTotalTimeout;
    };
    const Case cases[] = {
        {"refused", QStringLiteral("http://127.0.0.1:%1").arg(closedLoopbackPort()),
         "Connection refused"},
        {"not found", server.base() + "/missing", "HTTP/1.1 404 Not Found"},
        {"redirect", server.base() + "/moved",
         "Redirect to " + server.base() + "/tarnwick/ip138.php not followed"},
        {"no answer", server.base() + "/silent", "Read timed out", milliseconds(300)},
        {"unknown host", "http://download.tarnwick.invalid", "Host not found"},
        {"garbled chunk", server.base() + "/badchunk",
         "The page did not arrive whole: Illegal or missing hexadecimal sequence in "
         "chunked-encoding"},
        {"cut short", server.base() + "/cut",
         "The page did not arrive whole: transfer closed with 90 bytes remaining to read"},
        {"a byte too large",
         server.base() + "/size/" + QString::number(CurlHttpClient::kMaximumBodySize + 1),
         "Reply larger than 16777216 bytes"},
        // Data keeps coming, so only the limit on the whole request ends these. A byte comes
        // every 50 ms; a read time-out of twelve gaps holds on a loaded machine.
        {"body trickles", server.base() + "/trickle", "Request timed out after 1 s",
         milliseconds(600), milliseconds(1000)},
        {"header trickles", server.base() + "/slowhead", "Request timed out after 1 s",
         milliseconds(5000), milliseconds(1000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform.dialogs->shown.clear();
        createFormWithRealClient(c.downloadBase, c.readTimeout, c.totalTimeout);
        reply()->setPlainText("previous reply");
        click("Btn_http");
        EXPECT_EQ(reply()->toPlainText(), "previous reply");
        ASSERT_EQ(platform.dialogs->shown.size(), 1u);
        EXPECT_EQ(platform.dialogs->shown[0].text.toStdString(), c.message.toStdString());
    }
    for (const auto &request : server.requests())
        EXPECT_NE(request.line, "GET /tarnwick/ip138.php HTTP/1.1") << "redirect followed";
}
