// The command terminal: typed and preset commands with their replies, command files.
#include "UnreadableFiles.h"
#include "WindowFixture.h"

#include "AnsiCodePage.h"
#include "AppTitle.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <functional>
#include <utility>

using Log = std::vector<std::string>;

namespace {

// Compared as a whole list, so a test passes only with this one box and nothing beside it. The
// different causes of a failed send tested below all end in this same box.
const std::vector<MessageBoxRequest> kSendFailedBox{
    {"传送文件出错", "Error 1011", MessageBoxRequest::Buttons::Ok, MessageBoxRequest::Icon::None}};

} // namespace

// Each test starts on an open window with the start-up calls forgotten, so logs begin with the
// test's own clicks. The command box already holds ^XGET,CONFIG, which is why a test can click
// Btn_Execute without typing.
class TerminalTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        createForm();
        forgetCalls();
    }

    QPlainTextEdit *commandBox() { return find<QPlainTextEdit>("Rich_Cmd"); }
    QPlainTextEdit *replyBox() { return find<QPlainTextEdit>("Rich_Reply"); }

    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is emitted
    // by hand to reach the window as a real pick would.
    void pickPreset(int index) {
        auto *presets = find<QComboBox>("Cbo_Cmd");
        presets->setCurrentIndex(index);
        emit presets->activated(index);
    }

    // Creates missing folders, for names such as 测试/标签.prn, and writes by length so that zero
    // bytes are kept. The QFile closes on return, so the bytes are written out before a caller
    // uses the path.
    QString writeFile(const QString &name, const std::string &bytes) {
        QString path = files.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    // The path is queued before the click because the dialog takes its answer from files; a click
    // with nothing queued counts as cancelled.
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

// The editor separates lines with a bare \n. Both lines must leave in a single sendcommand, joined
// by \r\n and with none added at the end.
TEST_F(TerminalTest, TypedLinesGoOutAsOneCommandWithCrLfBetweenThem) {
    commandBox()->setPlainText("^XSET,NETCONFIG\n^XGET,CONFIG");
    click("Btn_Execute");
    EXPECT_EQ(fake_pelcom::log(),
              (Log{"openport(6)", "sendcommand(^XSET,NETCONFIG\r\n^XGET,CONFIG)", "RcvBuf(2049)",
                   "closeport()"}));
    EXPECT_EQ(status(), "Read Time: " + stamp());
}

// A line is cut at 4096 bytes, and the text goes on with the next line: "OK " and 5000 x make 5003
// bytes, of which 3 + 4093 are shown before the note. An empty reply must clear the box, hence the
// earlier text put there first.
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
        {"a long line shows its start and size", "OK " + std::string(5000, 'x') + "\r\nend",
         "OK " + QString(4093, 'x') + "… [line of 5003 bytes]\nend"},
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

// Choosing a file only fills the boxes; the second click sends it. The zero byte in the middle
// ends the preview but not the sending. sendbuf is logged with the size less one and the size, so
// 14 bytes give sendbuf(13, 14). No RcvBuf follows, so the preview and the status line stay.
TEST_F(TerminalTest, ChosenFileIsPreviewedThenSentByteForByte) {
    const std::string bytes("^XA\r\n\x01\xff\x00\x80tail\r\n", 14);
    // Names beyond ASCII must reach the file the user chose, on every system.
    for (const QString name : {"label.prn", "测试/标签.prn"}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = writeFile(name, bytes);
        platform.dialogs->fileFilters.clear();
        forgetCalls();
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
        EXPECT_TRUE(platform.dialogs->shown.empty());
    }
}

// In the last case "^T" and 4093 x take 4095 bytes and the next character takes two, 4097 in all.
// A cut at 4096 would split that character, so the text stops at 4095. The line end is not part of
// the stated size.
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
        {"a long line shows its start and size, never half a character",
         "^T" + std::string(4093, 'x') + "\xC4\xE3\r\n~V",
         "^T" + QString(4093, 'x') + "… [line of 4097 bytes]\n~V"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        chooseFile(writeFile("preview.txt", c.bytes));
        EXPECT_EQ(replyBox()->toPlainText(), c.shown);
    }
}

TEST_F(TerminalTest, AFileOnOneLongLineIsPreviewedCutAndSentWhole) {
    std::string bytes;
    for (int field = 0; bytes.size() < 2 * 1024 * 1024; ++field)
        bytes += "^T" + std::to_string(field) + ",\xC4\xE3\xBA\xC3,";
    chooseFile(writeFile("one-line.prn", bytes));
    const QString preview = replyBox()->toPlainText();
    EXPECT_EQ(preview.count('\n'), 1) << "one cut line, then the size in all";
    // The first 100 bytes end between two fields, so no character is halved in decoding: fields 0
    // to 9 take 9 bytes each, and field 10 takes 10.
    EXPECT_TRUE(preview.startsWith(fromAnsi(bytes.substr(0, 100))));
    EXPECT_LE(preview.indexOf(QStringLiteral("… [line of more than ")), 4096);

    click("Btn_Execute");
    // EXPECT_EQ would print both strings of over two megabytes on failure, so the comparison is
    // made inside EXPECT_TRUE.
    EXPECT_TRUE(fake_pelcom::sentBytes() == bytes) << "the file went out changed";
    EXPECT_TRUE(platform.dialogs->shown.empty());
}

// Unlike an empty command box, an empty file still opens the port and makes one send, with size 0
// and therefore -1 as the first number.
TEST_F(TerminalTest, AnEmptyFileIsSentAsAnEmptyBuffer) {
    chooseFile(writeFile("empty.prn", ""));
    click("Btn_Execute");
    EXPECT_EQ(fake_pelcom::log(), (Log{"openport(6)", "sendbuf(-1, 0)", "closeport()"}));
    EXPECT_EQ(fake_pelcom::calls()[1].bytes, "");
}

// Picking a preset has to undo all of file mode: the path gives way to the command, the box is
// enabled again, and the next click uses sendcommand instead of sendbuf.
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
    // Must live until the loop ends, since the files stay unreadable only as long as this object
    // does. The assertion below keeps an empty case list from passing untested.
    const UnreadableFiles unreadable(files.path());
    ASSERT_FALSE(unreadable.cases().empty());
    for (const auto &[what, path] : unreadable.cases()) {
        SCOPED_TRACE(what);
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

// File mode is entered once with a readable file, because choosing an unreadable one is already
// refused at the preview. Sending takes the path from the box, so replacing that text swaps the
// file. The empty log shows that the file is checked before the port is opened, and the mode
// outlasts each failed send.
TEST_F(TerminalTest, AFileGoneOrUnreadableAtSendingIsReportedAndNeverSent) {
    const UnreadableFiles unreadable(files.path());
    std::vector<PathCase> cases = {
        {"deleted since chosen", files.filePath("gone.prn")},
        {"a directory is no file", files.path()},
    };
    cases.insert(cases.end(), unreadable.cases().begin(), unreadable.cases().end());
    chooseFile(writeFile("chosen.prn", "~V"));
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The box is disabled in file mode; this stands for the file changing on disk.
        commandBox()->setPlainText(c.path);
        platform.dialogs->shown.clear();
        forgetCalls();
        click("Btn_Execute");
        EXPECT_TRUE(fake_pelcom::log().empty());
        EXPECT_EQ(platform.dialogs->shown, kSendFailedBox);
    }
}

TEST_F(TerminalTest, ALargeFilePreviewsItsBeginningAndSizeAndGoesOutWhole) {
    // Lines of GBK text, so that a cut inside a character would show.
    std::string bytes;
    for (int line = 0; bytes.size() < 3 * 1024 * 1024 + 100; ++line)
        bytes += "^T" + std::to_string(line) + ",\xC4\xE3\xBA\xC3" + std::string(line % 97, 'x') +
                 "\r\n";
    bytes += "tail without a line end";
    chooseFile(writeFile("large.prn", bytes));

    // The preview covers the whole lines within the first 1 MiB. The search starts at that range's
    // last index, 1048575, and the + 1 turns the index of the \n into a byte count that includes
    // it.
    const std::size_t cut = bytes.rfind('\n', 1024 * 1024 - 1) + 1;
    const QString preview = replyBox()->toPlainText();
    const QString expectedStart = fromAnsi(bytes.substr(0, cut)).replace("\r\n", "\n");
    EXPECT_TRUE(preview.startsWith(expectedStart));
    EXPECT_EQ(preview.mid(expectedStart.size()),
              QStringLiteral("[%1 bytes in all; only the first %2 are shown]")
                  .arg(bytes.size())
                  .arg(cut));

    click("Btn_Execute");
    const Log log = fake_pelcom::log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "openport(6)");
    EXPECT_EQ(log.back(), "closeport()");
    // Everything between open and close must be sendbuf, in however many blocks; sentBytes then
    // compares the blocks put together.
    EXPECT_EQ(fake_pelcom::namesOf("sendbuf").size(), log.size() - 2);
    EXPECT_TRUE(fake_pelcom::sentBytes() == bytes) << "the file went out changed";
    EXPECT_TRUE(platform.dialogs->shown.empty());
    EXPECT_EQ(replyBox()->toPlainText(), preview);
}

TEST_F(TerminalTest, AFileThatChangesWhileItIsSentIsReported) {
    struct Change {
        const char *what;
        std::size_t size;
        std::function<void(QFile &)> change;
    };
    const auto grow = [](QFile &file) {
        file.seek(file.size());
        file.write("more");
    };
    // The size is read before the file is emptied, and the same number of bytes is written back. A
    // size check alone cannot notice this change, which is why the file is dated back below.
    const auto rewriteSameSize = [](QFile &file) {
        const qint64 size = file.size();
        file.resize(0);
        file.write(QByteArray(size, 'B'));
    };
    const Change changes[] = {
        {"grows, one block", 100, grow},
        {"grows, many blocks", 3 * 1024 * 1024, grow},
        {"shrinks", 3 * 1024 * 1024, [](QFile &file) { file.resize(1000); }},
        {"emptied", 3 * 1024 * 1024, [](QFile &file) { file.resize(0); }},
        {"rewritten at the same size, one block", 100, rewriteSameSize},
        {"rewritten at the same size, many blocks", 3 * 1024 * 1024, rewriteSameSize},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        std::string lines;
        // Adds whole lines of 64 bytes, so a size of 100 gives a file of 128 bytes.
        while (lines.size() < c.size)
            lines += std::string(63, 'A') + '\n';
        const QString path = writeFile("changing.prn", lines);
        // Dated long ago, so that a change now shows in the file's time whatever the grain of
        // the file system's clock.
        QFile dated(path);
        // ReadWrite keeps the contents, where WriteOnly would empty the file, and setFileTime
        // needs the file open.
        ASSERT_TRUE(dated.open(QIODevice::ReadWrite));
        ASSERT_TRUE(dated.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)),
                                      QFileDevice::FileModificationTime));
        dated.close();
        chooseFile(path);
        platform.dialogs->shown.clear();
        forgetCalls();
        // Another program changes the file while the first block is on its way.
        bool changed = false;
        fake_pelcom::onSend([&] {
            // The callback can run again for later blocks; exchange returns the old value and sets
            // the flag, so the file changes only once.
            if (std::exchange(changed, true))
                return;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            c.change(file);
        });
        click("Btn_Execute");
        // The callback refers to locals of this round, so it is removed before they go out of
        // scope.
        fake_pelcom::onSend(nullptr);
        EXPECT_EQ(platform.dialogs->shown, kSendFailedBox);
        EXPECT_EQ(fake_pelcom::log().back(), "closeport()");
    }
}

// 2^31 is one more than a signed 32-bit number can hold. 2^32 + 4096 cut to 32 bits would be 4096
// and look like a small file, so the full size has to be checked, and before the port is opened.
// The unwritten blocks read as zeros, so the preview has no text to show.
TEST_F(TerminalTest, AFileTooLargeForOneSendIsReportedAndNothingIsSent) {
    // Sparse files: their size is real, their blocks are never written.
    for (qint64 size : {qint64(1) << 31, (qint64(1) << 32) + 4096}) {
        SCOPED_TRACE(size);
        const QString path = files.filePath("huge.prn");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
        file.close();
        chooseFile(path);
        EXPECT_TRUE(replyBox()->toPlainText().endsWith(
            QStringLiteral("[%1 bytes in all; only the first 0 are shown]").arg(size)));
        platform.dialogs->shown.clear();
        forgetCalls();
        click("Btn_Execute");
        EXPECT_TRUE(fake_pelcom::log().empty());
        EXPECT_EQ(platform.dialogs->shown, kSendFailedBox);
    }
}

// A failed open leaves nothing to close, so the log ends at openport; a failed send must still
// close the port. The file is chosen once, as file mode remains after the first failure. The two
// bytes of "~V" give sendbuf(1, 2).
TEST_F(TerminalTest, AFileThePrinterDidNotTakeIsReported) {
    struct Failure {
        const char *what;
        int32_t openResult;
        int32_t sendResult;
        Log log;
    };
    const Failure failures[] = {
        {"no connection", 0, 1, {"openport(6)"}},
        {"send failed", 1, 0, {"openport(6)", "sendbuf(1, 2)", "closeport()"}},
    };
    chooseFile(writeFile("job.prn", "~V"));
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.what);
        fake_pelcom::setOpenResult(f.openResult);
        fake_pelcom::setSendResult(f.sendResult);
        platform.dialogs->shown.clear();
        forgetCalls();
        click("Btn_Execute");
        EXPECT_EQ(fake_pelcom::log(), f.log);
        EXPECT_EQ(platform.dialogs->shown, kSendFailedBox);
    }
}
