// The command terminal: typed and preset commands with their replies, command files.
#include "WindowFixture.h"

#include "AppTitle.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <sys/stat.h>

using Log = std::vector<std::string>;

namespace {

// Procfs lets anyone open this file, even root, and fails every read at offset 0.
const QString kUnreadableFile = QStringLiteral("/proc/self/mem");

} // namespace

class TerminalTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        createForm();
        forgetCalls();
    }

    QPlainTextEdit *commandBox() { return find<QPlainTextEdit>("Rich_Cmd"); }
    QPlainTextEdit *replyBox() { return find<QPlainTextEdit>("Rich_Reply"); }

    void pickPreset(int index) {
        auto *presets = find<QComboBox>("Cbo_Cmd");
        presets->setCurrentIndex(index);
        emit presets->activated(index);
    }

    QString writeFile(const QString &name, const std::string &bytes) {
        QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    void chooseFile(const QString &path) {
        platform.dialogs->files.push_back(path);
        click("Btn_myFile");
    }

    QTemporaryDir files;
};

TEST_F(TerminalTest, AnEmptyBoxSendsNothingAndOpensNothing) {
    replyBox()->setPlainText("earlier reply");
    commandBox()->clear();
    const QString statusBefore = status();
    click("Btn_Execute");
    EXPECT_TRUE(fake_pelcom::log().empty());
    EXPECT_EQ(replyBox()->toPlainText(), "earlier reply");
    EXPECT_EQ(status(), statusBefore);
}

TEST_F(TerminalTest, TypedLinesGoOutAsOneCommandWithCrLfBetweenThem) {
    commandBox()->setPlainText("^XSET,NETCONFIG\n^XGET,CONFIG");
    click("Btn_Execute");
    EXPECT_EQ(fake_pelcom::log(),
              (Log{"openport(6)", "sendcommand(^XSET,NETCONFIG\r\n^XGET,CONFIG)", "RcvBuf(2049)",
                   "closeport()"}));
    EXPECT_EQ(status(), "Read Time: " + stamp());
}

TEST_F(TerminalTest, ReplyIsShownAsPlainTextUpToItsFirstZeroByte) {
    struct Case {
        const char *what;
        std::string reply;
        QString shown;
    };
    const Case cases[] = {
        {"lines", "TW-3412 V1.06\r\nUSB S/N:  TWV1\r\n", "TW-3412 V1.06\nUSB S/N:  TWV1\n"},
        {"zero byte ends it", std::string("OK\r\n\0rest", 9), "OK\n"},
        {"code page text", "\xC4\xE3\xBA\xC3", QStringLiteral("你好")},
        {"markup stays text", "<b>ready</b> &amp;", "<b>ready</b> &amp;"},
        {"nothing empties the box", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        replyBox()->setPlainText("earlier reply");
        fake_pelcom::queueReply(c.reply);
        click("Btn_Execute");
        EXPECT_EQ(replyBox()->toPlainText(), c.shown);
    }
}

TEST_F(TerminalTest, MaintenancePresetsGoOutAloneAndReadAReply) {
    const std::pair<int, const char *> presets[] = {
        {10, "^Z"}, {11, "~Z"}, {12, "~S,CANCEL"}, {13, "~S,SENSOR,0"}};
    for (const auto &[index, command] : presets) {
        SCOPED_TRACE(command);
        pickPreset(index);
        EXPECT_EQ(commandBox()->toPlainText(), command);
        forgetCalls();
        click("Btn_Execute");
        EXPECT_EQ(fake_pelcom::log(),
                  (Log{"openport(6)", std::string("sendcommand(") + command + ")", "RcvBuf(2049)",
                       "closeport()"}));
    }
}

TEST_F(TerminalTest, ChosenFileIsPreviewedThenSentByteForByte) {
    const std::string bytes("^XA\r\n\x01\xff\x00\x80tail\r\n", 14);
    const QString path = writeFile("label.prn", bytes);
    chooseFile(path);
    EXPECT_EQ(platform.dialogs->fileFilters, std::vector<QString>{"选择指令文件|*.prn;*.txt"});
    EXPECT_EQ(commandBox()->toPlainText(), path);
    EXPECT_FALSE(commandBox()->isEnabled());
    const QString preview = replyBox()->toPlainText();
    EXPECT_TRUE(preview.startsWith("^XA\n")) << preview.toStdString();
    EXPECT_FALSE(preview.contains("tail"));
    EXPECT_TRUE(fake_pelcom::log().empty());

    const QString statusBefore = status();
    click("Btn_Execute");
    EXPECT_EQ(fake_pelcom::log(), (Log{"openport(6)", "sendbuf(13, 14)", "closeport()"}));
    EXPECT_EQ(fake_pelcom::calls()[1].bytes, bytes);
    EXPECT_EQ(replyBox()->toPlainText(), preview);
    EXPECT_EQ(status(), statusBefore);
}

TEST_F(TerminalTest, PreviewShowsTheFileAsText) {
    struct Case {
        const char *what;
        std::string bytes;
        QString shown;
    };
    const Case cases[] = {
        {"markup stays text", "<html><b>~V</b>&lt;\r\n", "<html><b>~V</b>&lt;\n"},
        {"code page text", "^T\xC4\xE3\xBA\xC3", QStringLiteral("^T你好")},
        {"zero byte first", std::string("\0^XA", 4), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        chooseFile(writeFile("preview.txt", c.bytes));
        EXPECT_EQ(replyBox()->toPlainText(), c.shown);
    }
}

TEST_F(TerminalTest, AnEmptyFileIsSentAsAnEmptyBuffer) {
    chooseFile(writeFile("empty.prn", ""));
    click("Btn_Execute");
    EXPECT_EQ(fake_pelcom::log(), (Log{"openport(6)", "sendbuf(-1, 0)", "closeport()"}));
    EXPECT_EQ(fake_pelcom::calls()[1].bytes, "");
}

TEST_F(TerminalTest, APresetInFileModeReturnsToTextMode) {
    chooseFile(writeFile("job.prn", "~T"));
    pickPreset(2);
    EXPECT_EQ(commandBox()->toPlainText(), "~S,CHECK");
    EXPECT_TRUE(commandBox()->isEnabled());
    forgetCalls();
    click("Btn_Execute");
    EXPECT_EQ(fake_pelcom::sentCommands(), Log{"~S,CHECK"});
    EXPECT_TRUE(fake_pelcom::namesOf("sendbuf").empty());
}

TEST_F(TerminalTest, CancellingTheFileDialogChangesNothing) {
    commandBox()->setPlainText("~V");
    replyBox()->setPlainText("earlier reply");
    click("Btn_myFile");
    EXPECT_EQ(commandBox()->toPlainText(), "~V");
    EXPECT_TRUE(commandBox()->isEnabled());
    EXPECT_EQ(replyBox()->toPlainText(), "earlier reply");
}

TEST_F(TerminalTest, APreviewThatCannotBeReadIsReportedAndKeepsTheTerminalAsItWas) {
    // Nobody writes into the pipe: reading it for a preview would block the window for good.
    const QString pipe = files.filePath("printer.fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {kUnreadableFile, pipe}) {
        SCOPED_TRACE(path.toStdString());
        commandBox()->setPlainText("~V");
        commandBox()->setEnabled(true);
        replyBox()->setPlainText("earlier reply");
        platform.dialogs->shown.clear();
        chooseFile(path);
        ASSERT_EQ(platform.dialogs->shown.size(), 1u);
        EXPECT_EQ(platform.dialogs->shown[0].caption, kApplicationTitle);
        EXPECT_TRUE(platform.dialogs->shown[0].text.contains(path));
        EXPECT_EQ(commandBox()->toPlainText(), "~V");
        EXPECT_TRUE(commandBox()->isEnabled());
        EXPECT_EQ(replyBox()->toPlainText(), "earlier reply");
    }
}

TEST_F(TerminalTest, AFileGoneOrUnreadableAtSendingIsNeverSent) {
    struct Case {
        const char *what;
        QString path;
        bool reported;
    };
    const Case cases[] = {
        {"deleted since chosen", files.filePath("gone.prn"), false},
        {"a directory is no file", files.path(), false},
        {"read fails", kUnreadableFile, true},
    };
    chooseFile(writeFile("chosen.prn", "~V"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The box is disabled in file mode; this stands for the file changing on disk.
        commandBox()->setPlainText(c.path);
        platform.dialogs->shown.clear();
        forgetCalls();
        click("Btn_Execute");
        EXPECT_TRUE(fake_pelcom::log().empty());
        if (c.reported) {
            EXPECT_EQ(platform.dialogs->shown,
                      (std::vector<MessageBoxRequest>{{"传送文件出错", "Error 1011",
                                                       MessageBoxRequest::Buttons::Ok,
                                                       MessageBoxRequest::Icon::None}}));
        } else {
            EXPECT_TRUE(platform.dialogs->shown.empty());
        }
    }
}
