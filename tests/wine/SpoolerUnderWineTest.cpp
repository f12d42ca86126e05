// The spooler path under Wine: Wine's spooler lists the queues of the tests' own CUPS scheduler,
// the window keeps the maker's among them, and a raw job through the library's driver
// connection reaches the virtual printer behind one of them. Wine's spooler cannot purge, so the
// purge is watched at its table of spooler calls (tests/platform) instead.
#include "FakePlatform.h"
#include "FrmMain.h"
#include "Pelcom32.h"
#include "SystemServices.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using ::testing::UnorderedElementsAre;

const QString kPrinterDir = QStringLiteral(CUPS_PRINTER_DIR);
constexpr const char *kQueue = "Tarnwick_Label";
// The scheduler hands a finished job to its backend in its own time.
constexpr int kDeliveryWaitMs = 60000;

QByteArray received() {
    QFile file(kPrinterDir + QStringLiteral("/received.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray awaitDelivery(qsizetype size) {
    const QDeadlineTimer deadline(kDeliveryWaitMs);
    QByteArray bytes = received();
    while (bytes.size() < size && !deadline.hasExpired()) {
        QThread::msleep(50);
        bytes = received();
    }
    return bytes;
}

class SpoolerUnderWine : public ::testing::Test {
  protected:
    // The window's start-up read goes to USB; keep it off any device.
    void SetUp() override { qputenv("PELCOM32_USB", "C:\\no-usb-printer"); }
    void TearDown() override {
        closeport();
        qunsetenv("PELCOM32_USB");
    }
};

TEST_F(SpoolerUnderWine, TheDriverListShowsTheMakersQueuesFromTheSpooler) {
    SystemPrintQueues queues;
    ASSERT_THAT(queues.names(),
                UnorderedElementsAre("Office_Laser", "Tarnwick_Label", "tarnwick_spare"))
        << "CUPS_SERVER=" << qgetenv("CUPS_SERVER").toStdString();

    FakePlatform platform;
    PlatformServices services = platform.services();
    services.printQueues = std::make_shared<SystemPrintQueues>();
    TFrmSample form(services);
    const auto *drivers = form.findChild<QComboBox *>(QStringLiteral("Cbo_Driver"));
    ASSERT_EQ(drivers->count(), 1);
    EXPECT_EQ(drivers->itemText(0), kQueue);
    EXPECT_EQ(drivers->currentText(), kQueue);
}

TEST_F(SpoolerUnderWine, ARawJobReachesThePrinterByteForByte) {
    const QByteArray before = received();
    const std::string block("^XA\r\n\0\x01\x80\xff^XZ", 12);
    ASSERT_GT(OpenDriver(kQueue), 0);
    EXPECT_GT(sendcommand("~V"), 0);
    EXPECT_GT(sendbuf(block.data(), static_cast<int32_t>(block.size()) - 1,
                      static_cast<int32_t>(block.size())),
              0);
    char reply[16];
    EXPECT_EQ(RcvBuf(reply, sizeof reply), 0) << "a queue answers nothing";
    EXPECT_EQ(closeport(), 1);
    const QByteArray expected =
        before + "~V\r\n" + QByteArray(block.data(), static_cast<qsizetype>(block.size()));
    EXPECT_EQ(awaitDelivery(expected.size()), expected);
}

TEST_F(SpoolerUnderWine, NamesOfNoQueueDoNotOpen) {
    for (const char *name : {"", "No_Such_Queue", "Tarnwick Label"}) {
        SCOPED_TRACE(name);
        EXPECT_LE(OpenDriver(name), 0);
        EXPECT_EQ(sendcommand("~V"), 0) << "nothing is open";
    }
}

} // namespace
