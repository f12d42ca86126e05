// Opening the connection chosen on the port page, and the transport under it.
#include "WindowFixture.h"

#include "FPrinter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdint>
#include <limits>

using Log = std::vector<std::string>;

class PortTest : public WindowTest {
  protected:
    QComboBox *combo(const char *name) { return find<QComboBox>(name); }
    void choose(const char *radio) { find<QRadioButton>(radio)->setChecked(true); }
};

// All cases share one form and build on each other: the com3 row needs the radio button set by the
// COM3 row, and the LPT2 row the one set by LPT1. Moving a row changes what it tests.
TEST_F(PortTest, EachConnectionOpensAsThePortPageSays) {
    platform.printQueues->queues = {"Tarnwick_TW3412", "Tarnwick_Back"};
    struct Case {
        const char *what;
        // Runs before the log is cleared, so calls caused by the choice itself do not count.
        std::function<void()> choose;
        Log opening;
    };
    createForm();
    const Case cases[] = {
        {"usb by default", [] {}, {"openport(6)"}},
        {"COM3 at 19200",
         [&] {
             choose("RBtn_COM");
             combo("Cbo_COM")->setEditText("COM3");
             combo("Cbo_Baud")->setCurrentText("19200");
         },
         {"OpenUSB(COM3)", "setbaudrate(19200)"}},
        {"lower-case com3 opens nothing", [&] { combo("Cbo_COM")->setEditText("com3"); }, {}},
        {"empty port name opens nothing", [&] { combo("Cbo_COM")->setEditText(""); }, {}},
        {"LPT1", [&] { choose("RBtn_LPT"); }, {"openport(0)"}},
        {"LPT2", [&] { combo("Cbo_LPT")->setCurrentIndex(1); }, {"openport(5)"}},
        {"typed LPT3", [&] { combo("Cbo_LPT")->setEditText("LPT3"); }, {"openport(5)"}},
        // The start-up read without a reply empties the address; it goes out empty.
        {"network after a start without reply", [&] { choose("RBtn_NET"); }, {"OpenNet(, 9100)"}},
        {"network as typed",
         [&] {
             find<QLineEdit>("Ed_IP")->setText("192.168.7.20");
             find<QLineEdit>("Ed_NetPort")->setText("6101");
         },
         {"OpenNet(192.168.7.20, 6101)"}},
        {"driver, first selected", [&] { choose("RBtn_Driver"); }, {"OpenDriver(Tarnwick_TW3412)"}},
        {"driver, second selected",
         [&] { combo("Cbo_Driver")->setCurrentIndex(1); },
         {"OpenDriver(Tarnwick_Back)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.choose();
        forgetCalls();
        // Cancel opens the chosen port, sends a single command and closes again, so the log shows
        // little besides the opening.
        click("Btn_Cancel");
        // A name that is no serial port opens nothing, so nothing is sent or closed.
        Log expected = c.opening;
        if (!expected.empty()) {
            expected.push_back("sendcommand(~S,CANCEL)");
            expected.push_back("closeport()");
        }
        EXPECT_EQ(fake_pelcom::log(), expected);
    }
}

// An empty queue name is passed on to the library rather than stopped before it.
TEST_F(PortTest, DriverChoiceWithNoQueuesOpensAnEmptyName) {
    createForm();
    choose("RBtn_Driver");
    forgetCalls();
    click("Btn_Cancel");
    EXPECT_EQ(fake_pelcom::namesOf("OpenDriver"), Log{"OpenDriver()"});
    // The printed form OpenDriver() looks the same for no argument and for an empty one; the
    // argument list tells them apart.
    EXPECT_EQ(fake_pelcom::calls().front().args, Log{""});
}

// A short chunk does not end the reply, only an empty read does: 2049 + 2049 + 10 = 4108 bytes
// take three reads and a fourth that finds nothing. A printer that keeps sending is cut off after
// 16 reads, 16 * 2049 = 32784 bytes.
TEST(Transport, ReplyReadStopsAtTheFirstEmptyRead) {
    struct Case {
        const char *what;
        std::vector<std::string> chunks;
        size_t replySize;
        size_t reads;
    };
    const std::string full(2049, 'x');
    // Must stay above the limit of 16 reads, or the last case would end on an empty read instead.
    std::vector<std::string> twenty(20, full);
    const Case cases[] = {
        {"nothing", {}, 0, 1},
        {"two full and a short", {full, full, std::string(10, 'y')}, 4108, 4},
        {"never ending", twenty, 32784, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fake_pelcom::reset();
        fake_pelcom::queueReplyChunks(c.chunks);
        EXPECT_EQ(PrnReceive().size(), c.replySize);
        EXPECT_EQ(fake_pelcom::namesOf("RcvBuf"), Log(c.reads, "RcvBuf(2049)"));
    }
}

TEST(Transport, ReplyKeepsZeroBytes) {
    fake_pelcom::reset();
    // The length is given because the constructor would otherwise stop at the zero byte and leave
    // two characters.
    const std::string bytes("ab\0cd", 5);
    fake_pelcom::queueReply(bytes);
    EXPECT_EQ(PrnReceive(), bytes);
}

// Nothing is appended to a command. The line break inside the last one parts two commands and goes
// out unchanged.
TEST(Transport, CommandsGoOutAsBuiltWithoutLineEnd) {
    fake_pelcom::reset();
    PrnLabelStart();
    PrnLabelEnd();
    PrnAutoSense();
    PrnSendCommand("^XSET,NETCONFIG\r\n^XGET,CONFIG");
    EXPECT_EQ(fake_pelcom::sentCommands(),
              (Log{"%L", "%E", "~S,SENSOR,0", "^XSET,NETCONFIG\r\n^XGET,CONFIG"}));
}

// The library call takes two numbers, for these six bytes 5 and 6. The zero and the 0xff byte
// check that the content is treated as raw bytes, not as text.
TEST(Transport, BufferGoesOutWithCountLessOneAndCount) {
    fake_pelcom::reset();
    const std::string bytes("~V\r\n\0\xff", 6);
    PrnSendBuffer(bytes);
    ASSERT_EQ(fake_pelcom::calls().size(), 1u);
    EXPECT_EQ(fake_pelcom::calls()[0].str(), "sendbuf(5, 6)");
    EXPECT_EQ(fake_pelcom::calls()[0].bytes, bytes);
}

TEST(Transport, ABufferBeyondTheLibrarysCountIsRefusedUnasked) {
    fake_pelcom::reset();
    // Never read: the length alone is refused.
    const char byte = 'A';
    // 2^31 is one more than a signed 32-bit count can hold. 2^32 + 4096 cut to 32 bits would be
    // 4096, a count that looks valid, so the check has to be made on the full length.
    for (std::uint64_t size : {std::uint64_t(1) << 31, (std::uint64_t(1) << 32) + 4096}) {
        if (size > std::numeric_limits<std::size_t>::max())
            continue; // a length a 32-bit program cannot have
        SCOPED_TRACE(size);
        // The view claims far more than the one byte behind it, so any access past that byte would
        // be out of bounds; the refusal, returned as 0, must come before the data is touched.
        EXPECT_EQ(PrnSendBuffer(std::string_view(&byte, static_cast<std::size_t>(size))), 0);
    }
    EXPECT_TRUE(fake_pelcom::calls().empty());
}

// The listed COM3 differs from the typed com3 by case alone, so a completion that ignores case
// would replace the text.
TEST_F(PortTest, TypedPortNamesAreTakenExactlyAsTyped) {
    platform.serialPorts->listed = {{"COM3", "/dev/ttyS2"}};
    createForm();
    form->show();
    choose("RBtn_COM");
    QComboBox *com = combo("Cbo_COM");
    com->clearEditText();
    type(com, "com3");
    pressReturn(com);
    choose("RBtn_LPT");
    QComboBox *lpt = combo("Cbo_LPT");
    lpt->clearEditText();
    type(lpt, "lpt1");
    pressReturn(lpt);

    EXPECT_EQ(com->currentText(), "com3");
    // By default Return in an editable QComboBox adds the typed text as a new item. The unchanged
    // counts show that this does not happen here.
    EXPECT_EQ(com->count(), 1);
    EXPECT_EQ(lpt->count(), 2);
    forgetCalls();
    click("Btn_Cancel");
    // Only the exact text LPT1 opens port 0; lpt1 is another text and goes to 5, like LPT2.
    EXPECT_EQ(fake_pelcom::log(), (Log{"openport(5)", "sendcommand(~S,CANCEL)", "closeport()"}));
    choose("RBtn_COM");
    forgetCalls();
    click("Btn_Cancel");
    // com3 is no serial port name as typed, so the click leaves no call at all.
    EXPECT_EQ(fake_pelcom::log(), Log{});
}
