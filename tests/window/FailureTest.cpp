// Every action a person starts that talks to the printer: a connection that cannot be opened,
// a send the printer does not take, or a close that finds it took not everything ends the
// action with the error box, leaves the status line alone and closes what was opened.
#include "WindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <cerrno>
#include <functional>

using Log = std::vector<std::string>;

namespace {

// A button to click, and whether it asks for an image file before it goes to the printer.
struct Action {
    const char *button;
    // The default lets the rows without a dialog name just their button.
    bool choosesFile = false;
};

// All failures are run against this whole list. A button that starts talking to the printer has to
// be added here by hand to be covered.
const Action kActions[] = {
    {"Btn_Setup"},
    {"Btn_Test"},
    {"Btn_Read"},
    {"Btn_Execute"},
    {"Btn_Cancel"},
    {"Btn_AutoSensing"},
    {"Btn_resetup"},
    {"Button2"},
    {"Btn_PrintCode39"},
    {"Btn_QRCode"},
    {"Btn_PDF417"},
    {"Btn_Aztec"},
    {"Btn_Maxicode"},
    {"Btn_DataMatrix"},
    {"Btn_PrintText"},
    {"Btn_InternalFont"},
    {"Btn_AsiaFont"},
    {"Btn_BitmappedFont"},
    {"Btn_TrueTypeFont"},
    {"Btn_PrintShape"},
    {"Btn_UploadTextImage"},
    {"Btn_Upload_Ext"},
    {"Btn_Upload_Int"},
    {"Btn_SendByte"},
    {"Btn_PrintImage", true},
    {"Btn_PrintHalftoneImg", true},
    {"Btn_HalfToneImage", true},
};

// rfind with start position 0 can match at the start of the text alone, so this is a prefix test
// that does not search the rest of the call.
bool isOpen(const std::string &call) {
    return call.rfind("openport(", 0) == 0 || call.rfind("OpenUSB(", 0) == 0 ||
           call.rfind("OpenNet(", 0) == 0 || call.rfind("OpenDriver(", 0) == 0;
}

// Defined by exclusion: whatever is not an open, the close, a baud rate setting or a receive
// counts as a send. sendcommand(^AT) counts and RcvBuf(2049) does not. A new library call that
// sends nothing must be added to the exceptions, or the count goes wrong.
bool isSend(const std::string &call) {
    return !isOpen(call) && call != "closeport()" && call.rfind("setbaudrate(", 0) != 0 &&
           call.rfind("RcvBuf(", 0) != 0;
}

// count_if returns a signed number; the cast gives it the type of Failure::sends, with which it is
// compared.
std::size_t sendsIn(const Log &log) {
    return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), isSend));
}

} // namespace

class FailureTest : public WindowTest {
  protected:
    // The command box gets a text and is enabled before any action runs, because the send failure
    // expects every row of the table to attempt one send.
    void SetUp() override {
        WindowTest::SetUp();
        createForm();
        auto *command = find<QPlainTextEdit>("Rich_Cmd");
        command->setPlainText(QStringLiteral("~S,CHECK"));
        command->setEnabled(true);
    }

    // Runs the action with the status line marked; true when it left the mark.
    bool runKeepsStatus(const Action &action) {
        const QString mark = QStringLiteral("before");
        find<QLabel>("Mesinfo")->setText(mark);
        if (action.choosesFile)
            platform.dialogs->files.push_back(QStringLiteral("/tmp/logo.bmp"));
        // Both the boxes and the call log are emptied just before the click, so what the caller
        // inspects afterwards belongs to this action alone.
        platform.dialogs->shown.clear();
        forgetCalls();
        click(action.button);
        return status() == mark;
    }
};

TEST_F(FailureTest, EveryActionEndsWithTheReasonAndClosesWhatItOpened) {
    // One way for the library to fail, and what every action must then do. script arranges the
    // failure in the fake library.
    struct Failure {
        const char *what;
        std::function<void()> script;
        QString message;
        bool closes;
        // Zero switches the check off, because the number of sends before a failing close differs
        // from button to button.
        std::size_t sends; // before the action gave up
    };
    // When the open fails there is nothing to close. When a send fails the first one ends the
    // action, and the close still follows. When the close fails the sends have gone out already,
    // and the error shows up at the end.
    const Failure failures[] = {
        {"open", [] { fake_pelcom::setOpenResult(0); },
         "Cannot reach the printer on USB: the connection could not be opened.", false, 0},
        {"send", [] { fake_pelcom::setSendResult(0, ECONNRESET); },
         "Cannot send to the printer on USB: the connection was reset.", true, 1},
        {"close", [] { fake_pelcom::setCloseResult(0, ETIMEDOUT); },
         "Cannot send to the printer on USB: the printer took no data.", true, 0},
    };
    for (const Failure &failure : failures) {
        // Removes the previous failure first, so exactly one is in force. It then stays in force
        // for all actions of the inner loop.
        fake_pelcom::reset();
        failure.script();
        for (const Action &action : kActions) {
            SCOPED_TRACE(testing::Message() << failure.what << " fails in " << action.button);
            EXPECT_TRUE(runKeepsStatus(action));
            // The comparison with a list of one also fails if an action reports the same error
            // twice.
            EXPECT_EQ(platform.dialogs->shown,
                      std::vector<MessageBoxRequest>{errorReport(failure.message)});
            const Log log = fake_pelcom::log();
            // Must be fatal, since front and back are undefined on an empty log.
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.front(), "openport(6)");
            // Counts whole entries, so a second close of the same connection fails too.
            EXPECT_EQ(std::count(log.begin(), log.end(), "closeport()"), failure.closes ? 1 : 0);
            if (failure.closes) {
                EXPECT_EQ(log.back(), "closeport()");
            }
            // An action that carries on after the refused send shows up as 2 or more here.
            if (failure.sends > 0) {
                EXPECT_EQ(sendsIn(log), failure.sends) << testing::PrintToString(log);
            }
        }
    }
}

TEST_F(FailureTest, TheMessageNamesTheConnectionOfThePortPage) {
    // Typed into the edit line, so COM3 need not be in the list of ports.
    find<QComboBox>("Cbo_COM")->setEditText(QStringLiteral("COM3"));
    find<QComboBox>("Cbo_Baud")->setCurrentText(QStringLiteral("19200"));
    find<QLineEdit>("Ed_IP")->setText(QStringLiteral("192.168.1.5"));
    // LPT1 and the port 9100 are not set in this test; they come from the window. No print queue
    // is chosen, and the quotes make the empty name visible.
    const std::pair<const char *, QString> choices[] = {
        {"RBtn_COM", "COM3 at 19200 baud"},
        {"RBtn_LPT", "LPT1"},
        {"RBtn_NET", "192.168.1.5:9100"},
        {"RBtn_Driver", "the print queue \"\""},
    };
    // Stays in force for all four connections, so each click stops at the open and the message
    // names the connection.
    fake_pelcom::setOpenResult(0);
    for (const auto &[radio, name] : choices) {
        SCOPED_TRACE(radio);
        find<QRadioButton>(radio)->setChecked(true);
        platform.dialogs->shown.clear();
        click("Btn_Cancel");
        EXPECT_EQ(platform.dialogs->shown, std::vector<MessageBoxRequest>{errorReport(
                                               "Cannot reach the printer on " + name +
                                               ": the connection could not be opened.")});
    }
}

// The same failing send as above with another errno: ENODATA must be reported as a picture
// problem, not as a connection problem.
TEST_F(FailureTest, APictureFileTheLibraryCannotReadIsNamedAsSuch) {
    fake_pelcom::setSendResult(0, ENODATA);
    platform.dialogs->files.push_back(QStringLiteral("/tmp/logo.bmp"));
    click("Btn_PrintImage");
    EXPECT_EQ(platform.dialogs->shown,
              std::vector<MessageBoxRequest>{errorReport(
                  "Cannot send to the printer on USB: the picture file could not be read.")});
}

// A read the user did not ask for must not raise the error box. Open, send and close are all set
// to fail before the form is made, and the status line still shows a read, with 0 items and an
// empty printer name and serial number.
TEST_F(FailureTest, StartUpWithoutAPrinterStaysQuiet) {
    fake_pelcom::setOpenResult(0);
    fake_pelcom::setSendResult(0, ECONNRESET);
    fake_pelcom::setCloseResult(0, ETIMEDOUT);
    createForm();
    EXPECT_TRUE(platform.dialogs->shown.empty());
    EXPECT_EQ(status(), "Read Time: " + stamp() + " (0)  Printer:   USBID: ");
}
