// The Windows program's window with the real Pelcom32.dll under Wine, its USB connection routed
// to the virtual printer on the host: the start-up read fills the page from the printer, and the
// test button prints one label, which the host reads back after this test.
#include "FakePlatform.h"
#include "FrmMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kPrinterDir = QStringLiteral(PRINTER_DIR);
// Drawing takes milliseconds; the bound only ends a test that went wrong on a loaded machine.
constexpr int kLabelWaitMs = 30000;

QByteArray contentsOf(const QString &name) {
    QFile file(kPrinterDir + '/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The label pictures the printer announced so far.
int labelsAnnounced() {
    int labels = 0;
    for (const QByteArray &line : contentsOf(QStringLiteral("output")).split('\n'))
        labels += line.startsWith("label: ");
    return labels;
}

} // namespace

TEST(TestLabelUnderWine, StartUpReadFillsThePageAndTheTestLabelReachesThePrinter) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QByteArray port = contentsOf(QStringLiteral("port")).trimmed();
    ASSERT_FALSE(port.isEmpty()) << "no port in " << kPrinterDir.toStdString();
    qputenv("PELCOM32_USB", "tcp://127.0.0.1:" + port);

    FakePlatform platform;
    const auto form = std::make_unique<TFrmSample>(platform.services());
    ASSERT_EQ(form->identity().PrinterSerial, PRINTER_SERIAL) << "the start-up read failed";
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("Cbo_Dpi"))->currentText(), "300");
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("Ed_Label_W"))->text(), "60");
    EXPECT_EQ(form->identity().DotsPerMm, 12);
    const QString stamp = statusTimeStamp(platform.clock->when);
    const auto *status = form->findChild<QLabel *>(QStringLiteral("Mesinfo"));
    EXPECT_EQ(status->text(),
              "Read Time: " + stamp +
                  " (17)  Printer: TW-3412 V1.06 build 2026  USBID: " + PRINTER_SERIAL);

    ASSERT_EQ(labelsAnnounced(), 0);
    form->findChild<QAbstractButton *>(QStringLiteral("Btn_Test"))->click();
    // The button returns once the library has closed; the printer draws after that.
    const QDeadlineTimer deadline(kLabelWaitMs);
    while (labelsAnnounced() == 0 && !deadline.hasExpired())
        QThread::msleep(100);
    EXPECT_EQ(labelsAnnounced(), 1);
    EXPECT_EQ(status->text(), "TW-3412 Test Print Time: " + stamp);
    EXPECT_TRUE(platform.dialogs->shown.empty());
}
