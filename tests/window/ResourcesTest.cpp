// The download menu, the home-page button and the web query into the terminal's reply box.
#include "WindowFixture.h"

#include "AnsiCodePage.h"

#include <QPlainTextEdit>
#include <QTabWidget>

#include <deque>

// The web tests replace the fake client's respond function, press Btn_http and read the reply box.
// The link test uses the fake address opener instead, so no test needs a network.
class ResourcesTest : public WindowTest {
  protected:
    QPlainTextEdit *reply() const { return find<QPlainTextEdit>("Rich_Reply"); }
    // Serves the pages in turn and remembers what was asked for.
    void servePages(std::deque<QByteArray> pages) {
        // The lambda is mutable because it takes pages off its own copy of the queue. A test must
        // supply at least one page for each request, since front() on an empty deque is undefined.
        platform.httpClient->respond = [this, pages](const QUrl &url) mutable {
            asked.push_back(url.toString());
            QByteArray page = pages.front();
            pages.pop_front();
            return page;
        };
    }
    QStringList asked;
};

TEST_F(ResourcesTest, EachLinkOpensItsAddressOnceWithItsVerb) {
    struct Case {
        const char *control;
        // Chooses between triggering a menu entry and clicking a button; only the home-page button
        // is clicked.
        bool menuEntry;
        const char *verb;
        const char *url;
    };
    const Case cases[] = {
        {"Tarnwikc1", true, "open", "http://download.test/g.php?f=drvf"},
        {"WINXP1", true, "open", "http://download.test/g.php?f=drvfxp"},
        {"N4", true, "open", "http://download.test/g.php?f=um4"},
        {"N5", true, "open", "http://download.test/g.php?f=um8"},
        {"TarnwickLabelDesinger1", true, "open", "http://download.test/g.php?f=ldsw"},
        {"N6", true, "open", "http://download.test/appforxp.rar"},
        {"GoTarnwick", false, "", "http://home.test"},
    };
    createForm();
    const QString statusBefore = status();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        // Emptied for each row, so the count of one below covers this link alone.
        platform.urlOpener->opened.clear();
        if (c.menuEntry)
            trigger(c.control);
        else
            click(c.control);
        ASSERT_EQ(platform.urlOpener->opened.size(), 1u);
        EXPECT_EQ(platform.urlOpener->opened[0].verb, c.verb);
        EXPECT_EQ(platform.urlOpener->opened[0].url.toString(), c.url);
    }
    // Opening a link writes no status and shows no dialog, unlike the printer operations, which
    // stamp the status line.
    EXPECT_EQ(status(), statusBefore);
    EXPECT_TRUE(platform.dialogs->shown.empty());
}

TEST_F(ResourcesTest, WebQueryReplacesTheReplyAsGbkTextWithoutSwitchingTabs) {
    // In GBK each Chinese character here takes two bytes, for example B4 F2 for the first. The
    // tags and the &amp; must come through as plain text, not be interpreted.
    servePages({"<b>\xB4\xF2\xD3\xA1\xBB\xFA</b> &amp; \xC4\xE3\xBA\xC3", "second page"});
    createForm();
    auto *pages = find<QTabWidget>("PageControl1");
    QWidget *pageBefore = pages->currentWidget();
    const QString statusBefore = status();

    click("Btn_http");
    EXPECT_EQ(reply()->toPlainText(), "<b>打印机</b> &amp; 你好");
    click("Btn_http");
    EXPECT_EQ(reply()->toPlainText(), "second page");

    // Each click makes one request to the same address, with nothing reused from the first answer.
    EXPECT_EQ(asked, QStringList(2, "http://download.test/tarnwick/ip138.php"));
    EXPECT_EQ(pages->currentWidget(), pageBefore);
    EXPECT_EQ(status(), statusBefore);
    EXPECT_TRUE(platform.dialogs->shown.empty());
}

TEST_F(ResourcesTest, WebQueryShowsThePageUpToItsFirstZeroByte) {
    // The length of 12 counts "shown", the zero byte and "hidden"; without it the array would end
    // at the zero and the test would prove nothing.
    servePages({QByteArray("shown\0hidden", 12)});
    createForm();
    click("Btn_http");
    EXPECT_EQ(reply()->toPlainText(), "shown");
}

TEST_F(ResourcesTest, ALargePageShowsItsBeginningAndItsSize) {
    QByteArray page;
    for (int line = 0; page.size() < 3 * 1024 * 1024; ++line)
        page += "<p>" + QByteArray::number(line) + " \xC4\xE3\xBA\xC3" +
                QByteArray(line % 97, 'x') + "</p>\n";
    servePages({page});
    createForm();
    click("Btn_http");
    // The search runs backwards from index 1048575, so the cut falls just after the last line end
    // within the first 1 MiB. Whole lines are kept and no two-byte character is split.
    const qsizetype cut = page.lastIndexOf('\n', 1024 * 1024 - 1) + 1;
    EXPECT_EQ(reply()->toPlainText(),
              fromAnsi(page.left(cut).toStdString()) +
                  QStringLiteral("[%1 bytes in all; only the first %2 are shown]")
                      .arg(page.size())
                      .arg(cut));
}

TEST_F(ResourcesTest, AWebPageOnOneLongLineShowsItsStartAndSize) {
    // The first line has 6 + 10000 + 7 = 10013 bytes. Its first 4096 characters are shown, the
    // opening tag and 4090 of the filler, and the short line after it stays whole.
    const QByteArray page = "<html>" + QByteArray(10000, 'x') + "</html>\n<p>end</p>";
    servePages({page});
    createForm();
    click("Btn_http");
    EXPECT_EQ(reply()->toPlainText(),
              "<html>" + QString(4090, 'x') + "… [line of 10013 bytes]\n<p>end</p>");
}

TEST_F(ResourcesTest, AFailedWebQueryKeepsTheReplyAndShowsTheClientsMessage) {
    platform.httpClient->respond = [](const QUrl &) -> QByteArray {
        throw std::runtime_error("HTTP/1.1 404 Not Found");
    };
    createForm();
    // Known text in the box shows that a failed request neither clears nor replaces it.
    reply()->setPlainText("previous reply");
    click("Btn_http");
    EXPECT_EQ(reply()->toPlainText(), "previous reply");
    EXPECT_EQ(platform.dialogs->shown,
              std::vector<MessageBoxRequest>{errorReport("HTTP/1.1 404 Not Found")});
}
