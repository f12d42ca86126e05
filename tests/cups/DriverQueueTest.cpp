// The driver connection of the real library: a print queue of the private scheduler whose
// device is the virtual printer.
#include "FakePlatform.h"
#include "FrmMain.h"
#include "Pelcom32.h"
#include "PrivateCupsd.h"
#include "SchedulerAdmin.h"
#include "SystemServices.h"
#include "VPrinterProcess.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace cups_test {
namespace {

namespace fs = std::filesystem;

constexpr const char *kQueue = "Tarnwick_Driver";
// The scheduler hands a finished job to its backend in its own time.
constexpr auto kDeliveryDeadline = std::chrono::seconds(60);

std::string contentsOf(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// What the printer has logged once it holds at least size bytes, or at the deadline.
std::string awaitDelivery(const fs::path &log, std::size_t size) {
    const auto end = std::chrono::steady_clock::now() + kDeliveryDeadline;
    std::string received = contentsOf(log);
    // Polls because nothing signals the arrival. At the deadline the caller gets what has come so
    // far, so its comparison shows how much is missing. Bytes that arrive after the expected size
    // is reached are not waited for.
    while (received.size() < size && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        received = contentsOf(log);
    }
    return received;
}

// Builds the chain from its far end: the work directory, the printer that logs into it, then the
// queue that points at the printer's port. TearDown takes it apart in reverse. The process id in
// the directory name keeps test programs running at the same time apart.
class DriverQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!privateCupsd().running())
            GTEST_SKIP() << "no private CUPS scheduler: " << privateCupsd().failure();
        // The window's start-up read goes to USB; keep it off any real device.
        ::setenv("PELCOM32_USB", (workDir / "no-usb-printer").c_str(), 1);
        fs::create_directories(workDir);
        printer = std::make_unique<pelcom_test::VPrinterProcess>(
            std::vector<std::string>{"--port", "0", "--log", printerLog.string()});
        // The queue's address below needs the port, so a printer that reported none ends the test
        // here.
        ASSERT_FALSE(printer->port().empty()) << printer->announcement();
        admin = std::make_unique<SchedulerAdmin>(privateCupsd());
        admin->addQueue(kQueue, "socket://127.0.0.1:" + printer->port());
    }
    void TearDown() override {
        // Closed first, while the queue that the connection uses still exists.
        closeport();
        // TearDown also runs after a skip or a failed SetUp, when there may be no admin yet.
        if (admin)
            admin->deleteQueue(kQueue);
        printer.reset();
        ::unsetenv("PELCOM32_USB");
        fs::remove_all(workDir);
    }

    fs::path workDir =
        fs::temp_directory_path() / ("tarnwick-driver-" + std::to_string(::getpid()));
    fs::path printerLog = workDir / "vprinter.log";
    std::unique_ptr<pelcom_test::VPrinterProcess> printer;
    std::unique_ptr<SchedulerAdmin> admin;
};

TEST_F(DriverQueueTest, CommandsAndBuffersReachTheQueuesDeviceAsOnAnyConnection) {
    // The length is given because the block holds a zero byte: 5 + 3 + 3 = 11. The bytes 0, 1 and
    // 0xff would show up any conversion on the way.
    const std::string block("^XA\r\n\0\x01\xff^XZ", 11);
    ASSERT_GT(OpenDriver(kQueue), 0);
    EXPECT_GT(sendcommand("~V"), 0);
    // Passes 10 and 11 for the 11-byte block. The log below must still hold the last byte.
    EXPECT_GT(sendbuf(block.data(), static_cast<int32_t>(block.size()) - 1,
                      static_cast<int32_t>(block.size())),
              0);
    char reply[16];
    // A queue gives nothing to read and has no baud rate to set, and both calls answer 0.
    EXPECT_EQ(RcvBuf(reply, sizeof reply), 0);
    EXPECT_EQ(setbaudrate(9600), 0);
    closeport();
    // sendcommand ends its text with CR LF while sendbuf adds nothing, so 4 + 11 = 15 bytes are
    // due.
    const std::string expected = "~V\r\n" + block;
    EXPECT_EQ(awaitDelivery(printerLog, expected.size()), expected);
}

TEST_F(DriverQueueTest, ACommandFileChosenInTheWindowArrivesByteForByte) {
    const std::string bytes("^XA\r\n^FO50,50\x00\x80\xfe\xff\r\n^XZ\r\n", 24);
    const fs::path file = workDir / "label.prn";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // window reads it.
    std::ofstream(file, std::ios::binary) << bytes;

    FakePlatform platform;
    platform.dialogs->files.push_back(QString::fromStdString(file.string()));
    PlatformServices services = platform.services();
    // Everything else stays fake. Only the queue list is real, so the window offers what the
    // scheduler has.
    services.printQueues = std::make_shared<SystemPrintQueues>();
    TFrmSample form(services);
    form.findChild<QRadioButton *>("RBtn_Driver")->setChecked(true);
    // Fatal, because the clicks below send to whichever queue is selected.
    ASSERT_EQ(form.findChild<QComboBox *>("Cbo_Driver")->currentText(), kQueue);
    form.findChild<QAbstractButton *>("Btn_myFile")->click();
    form.findChild<QAbstractButton *>("Btn_Execute")->click();

    EXPECT_EQ(awaitDelivery(printerLog, bytes.size()), bytes);
}

TEST_F(DriverQueueTest, NamesOfNoQueueDoNotOpen) {
    // The last name differs from the real queue only by a blank in place of the underscore.
    for (const char *name : {"", "No_Such_Queue", "Tarnwick Driver"}) {
        SCOPED_TRACE(name);
        EXPECT_LE(OpenDriver(name), 0);
        EXPECT_EQ(sendcommand("~V"), 0) << "nothing is open";
    }
}

// The scheduler drops the job, here with its queue, before it takes the document's end: what was
// sent never prints, and the close says so.
TEST_F(DriverQueueTest, AJobWhoseEndTheSchedulerRefusesFailsTheClose) {
    ASSERT_GT(OpenDriver(kQueue), 0);
    EXPECT_GT(sendcommand("~V"), 0);
    admin->deleteQueue(kQueue);
    errno = 0;
    EXPECT_EQ(closeport(), 0);
    EXPECT_EQ(errno, EIO);
    admin->addQueue(kQueue, "socket://127.0.0.1:" + printer->port());
}

TEST_F(DriverQueueTest, AConnectionThatSentNothingLeavesNoJobBehind) {
    ASSERT_GT(OpenDriver(kQueue), 0);
    closeport();
    // Counts jobs in every state, so one that was created and then cancelled would be found too. A
    // failed query gives -1 and fails as well.
    EXPECT_EQ(admin->keptJobs(kQueue), 0);
}

} // namespace
} // namespace cups_test
