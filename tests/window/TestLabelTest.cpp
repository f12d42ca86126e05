// The test label: its layout at each resolution, the resolution it reads, and a failed open.
#include "PrintActionTest.h"

#include "AnsiCodePage.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <optional>

namespace {

// The form takes its identity from this reply: the description is the first line with text, the
// model is the description up to its first blank, and the serial follows the "USB S/N:" mark.
const char *const kConfigurationReply = "\r\nTW-2408 V1.2.3 Build\r\nUSB S/N: ABC123\r\n";
const char *const kGbkTestPrint = "\xB4\xF2\xD3\xA1\xB2\xE2\xCA\xD4"; // 打印测试

} // namespace

class TestLabelTest : public PrintActionTest {
  protected:
    // The reply is queued first because the form reads it while it is created. A failed ASSERT
    // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void startWithConfigurationReply() {
        fake_pelcom::queueReply(kConfigurationReply);
        createForm();
        ASSERT_EQ(form->identity().PrinterDescription, "TW-2408 V1.2.3 Build");
        ASSERT_EQ(form->identity().PrinterModel, "TW-2408");
        ASSERT_EQ(form->identity().PrinterSerial, "ABC123");
    }
    void chooseResolution(int item) { find<QComboBox>("Cbo_Dpi")->setCurrentIndex(item); }
    // Built in code page bytes, the form in which the label's text reaches the library and its
    // log.
    std::string heading() const { return kGbkTestPrint + std::string(" : ") + toAnsi(stamp()); }
    static std::string sentCommandStartingWith(const std::string &prefix) {
        // rfind from position 0 can match only at the start of the command. The first match wins,
        // and an empty string means that none was sent.
        for (const std::string &command : fake_pelcom::sentCommands())
            if (command.rfind(prefix, 0) == 0)
                return command;
        return {};
    }
};

TEST_F(TestLabelTest, LayoutScalesWithTheResolution) {
    ASSERT_NO_FATAL_FAILURE(startWithConfigurationReply());
    struct Case {
        const char *what;
        int dpiItem;
        Log elements;
    };
    const std::string h = heading();
    // Positions are millimetres times dots per mm, which is 8, 12, 24 or 1: the heading at 4 and 5
    // mm lands on 32, 40 at 200 dpi and on 48, 60 at 300. The barcode's bar widths are a quarter
    // and a half of the dots per mm, so whole-number division makes both 0 at one dot. The printed
    // dpi is 25 times the dots per mm. The 27 in the QR code call is the length of its text.
    const Case cases[] = {
        {"200 dpi",
         0,
         {"ecTextOut(32, 40, 24, Arial, " + h + ")",
          "ecTextOut(32, 72, 24, Arial, TW-2408 V1.2.3 Build  200Dpi)",
          "Bar(Q, 32, 104, 2, 4, 40, 0, 1, USBID:ABC123)", "sendcommand(Lo,0,0,2494,32)",
          "Bar_QRcode(432, 48, 5, 2, L, 1, 4, 27, 0, http://sn.test/sn/?i=ABC123)"}},
        {"300 dpi",
         1,
         {"ecTextOut(48, 60, 36, Arial, " + h + ")",
          "ecTextOut(48, 108, 36, Arial, TW-2408 V1.2.3 Build  300Dpi)",
          "Bar(Q, 48, 156, 3, 6, 60, 0, 1, USBID:ABC123)", "sendcommand(Lo,0,0,2494,48)",
          "Bar_QRcode(648, 72, 5, 2, L, 1, 6, 27, 0, http://sn.test/sn/?i=ABC123)"}},
        {"600 dpi",
         2,
         {"ecTextOut(96, 120, 72, Arial, " + h + ")",
          "ecTextOut(96, 216, 72, Arial, TW-2408 V1.2.3 Build  600Dpi)",
          "Bar(Q, 96, 312, 6, 12, 120, 0, 1, USBID:ABC123)", "sendcommand(Lo,0,0,2494,96)",
          "Bar_QRcode(1296, 144, 5, 2, L, 1, 12, 27, 0, http://sn.test/sn/?i=ABC123)"}},
        {"no resolution selected: one dot per mm",
         -1,
         {"ecTextOut(4, 5, 3, Arial, " + h + ")",
          "ecTextOut(4, 9, 3, Arial, TW-2408 V1.2.3 Build  25Dpi)",
          "Bar(Q, 4, 13, 0, 0, 5, 0, 1, USBID:ABC123)", "sendcommand(Lo,0,0,2494,4)",
          "Bar_QRcode(54, 6, 5, 2, L, 1, 0, 27, 0, http://sn.test/sn/?i=ABC123)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        chooseResolution(c.dpiItem);
        // Recorded after the resolution is chosen, since the setup block depends on it too.
        const Log setup = recordSetupBlock();
        click("Btn_Test");
        EXPECT_EQ(fake_pelcom::log(),
                  joined({{"openport(6)"}, setup, framedLabel(c.elements), {"closeport()"}}));
        EXPECT_EQ(status(), "TW-2408 Test Print Time: " + stamp());
    }
}

TEST_F(TestLabelTest, AFailedOpenSendsNothingClosesNothingAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(startWithConfigurationReply());
    // Both values count as failure, so a check for nonzero alone would take -1 for an open
    // connection.
    for (int32_t openResult : {0, -1}) {
        SCOPED_TRACE(openResult);
        fake_pelcom::setOpenResult(openResult);
        // Emptied so that the check below shows that the failed print wrote no status of its own.
        find<QLabel>("Mesinfo")->clear();
        platform.dialogs->shown.clear();
        forgetCalls();
        click("Btn_Test");
        EXPECT_EQ(fake_pelcom::log(), Log{"openport(6)"});
        EXPECT_EQ(status(), "");
        EXPECT_EQ(platform.dialogs->shown,
                  std::vector<MessageBoxRequest>{errorReport(
                      "Cannot reach the printer on USB: the connection could not be opened.")});
    }
}

// Only a handler that opened the connection closes it: after a failed open, handlers that fail
// before they reach the printer close nothing.
TEST_F(TestLabelTest, AfterAFailedOpenAHandlerFailingWithoutThePrinterClosesNothing) {
    platform.printQueues->queues = {"Tarnwick_A"};
    platform.printQueues->failing = {"Tarnwick_A"};
    ASSERT_NO_FATAL_FAILURE(startWithConfigurationReply());
    platform.httpClient->respond = [](const QUrl &) -> QByteArray {
        throw std::runtime_error("Read timed out");
    };
    // Set only after the form was created, as the start-up read needs a connection that opens. The
    // click then leaves the form in the state after a failed open, from which the handlers below
    // start.
    fake_pelcom::setOpenResult(0);
    click("Btn_Test");
    // Each handler fails on its own ground: the web request throws, the file does not exist, the
    // print queue refuses. An error box proves that the handler really failed, and the empty log
    // that it did not call closeport on the way out.
    const std::pair<const char *, std::function<void()>> failures[] = {
        {"web query", [this] { click("Btn_http"); }},
        {"command file",
         [this] {
             platform.dialogs->files.push_back(QStringLiteral("/nonexistent/commands.prn"));
             click("Btn_myFile");
         }},
        {"spooler purge", [this] { click("Btn_spools_cls"); }},
    };
    for (const auto &[what, fail] : failures) {
        SCOPED_TRACE(what);
        platform.dialogs->shown.clear();
        forgetCalls();
        fail();
        ASSERT_FALSE(platform.dialogs->shown.empty());
        EXPECT_EQ(platform.dialogs->shown.back().icon, MessageBoxRequest::Icon::Error);
        EXPECT_EQ(fake_pelcom::log(), Log{});
    }
}

// An error while the connection is held ends the handler with the connection closed.
TEST_F(TestLabelTest, AnErrorWhileTheConnectionIsHeldStillClosesIt) {
    ASSERT_NO_FATAL_FAILURE(startWithConfigurationReply());
    forgetCalls();
    // The clock is broken only now, as the form has to start normally first. The error then comes
    // between openport and the first text, so the log has both ends of the connection but no
    // ecTextOut.
    platform.clock->failing = true; // the label's heading carries the time
    click("Btn_Test");
    const Log log = fake_pelcom::log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "openport(6)");
    EXPECT_EQ(log.back(), "closeport()");
    EXPECT_EQ(fake_pelcom::namesOf("ecTextOut"), Log{});
    EXPECT_EQ(platform.dialogs->shown, std::vector{errorReport("The clock failed.")});
}

TEST_F(TestLabelTest, WithoutAConfigurationTheSerialIsEmpty) {
    createForm();
    forgetCalls();
    click("Btn_Test");
    // With no reply the label falls back on 8 dots per mm, as the positions show. The QR text is
    // 21 long, the 27 of the full address less the six characters of the serial.
    EXPECT_EQ(fake_pelcom::namesOf("Bar"), Log{"Bar(Q, 32, 104, 2, 4, 40, 0, 1, USBID:)"});
    EXPECT_EQ(fake_pelcom::namesOf("Bar_QRcode"),
              Log{"Bar_QRcode(432, 48, 5, 2, L, 1, 4, 21, 0, http://sn.test/sn/?i=)"});
    // The model is empty, which leaves the blank before "Test" at the front of the status.
    EXPECT_EQ(status(), " Test Print Time: " + stamp());
}

// The setup a label sends can change the resolution; that label keeps the one it started with.
TEST_F(TestLabelTest, EachLabelUsesTheResolutionFromBeforeItsOwnSetup) {
    createForm(); // no reply: 8 dots per mm while the box still shows 300
    find<QLineEdit>("Ed_X")->setText("1.5");
    struct Step {
        const char *what;
        // Empty leaves the box as the step before left it.
        std::optional<int> newDpiItem;
        const char *setupOffset;
        const char *secondText;
    };
    // The offset is 1.5 mm at the resolution in the box, the text positions use the one in force
    // before the setup. First label: 1.5 x 12 = 18, but text at 4 x 8 = 32. Second: 1.5 x 8 = 12,
    // but text at 4 x 12 = 48, the resolution the first setup brought. Third: both at 8 dots, so
    // 12 and 32.
    const Step steps[] = {
        {"first label after a start with no reply",
         {},
         "~S,OFFSETX,18",
         "ecTextOut(32, 72, 24, Arial,   200Dpi)"},
        {"box changed to 200: the setup follows, the label not yet", 0, "~S,OFFSETX,12",
         "ecTextOut(48, 108, 36, Arial,   300Dpi)"},
        {"the next label follows too",
         {},
         "~S,OFFSETX,12",
         "ecTextOut(32, 72, 24, Arial,   200Dpi)"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        if (step.newDpiItem)
            chooseResolution(*step.newDpiItem);
        forgetCalls();
        click("Btn_Test");
        EXPECT_EQ(sentCommandStartingWith("~S,OFFSETX,"), step.setupOffset);
        ASSERT_EQ(fake_pelcom::namesOf("ecTextOut").size(), 2u);
        // The second text is the one that names the resolution, after the heading.
        EXPECT_EQ(fake_pelcom::namesOf("ecTextOut")[1], step.secondText);
    }
}
