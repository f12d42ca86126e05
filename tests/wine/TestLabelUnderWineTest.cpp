// The Windows program's window with the real Pelcom32.dll under Wine, its USB connection routed
// to the virtual printer on the host: the start-up read fills the page from the printer, and the
// test button prints the first label, which the host reads back after these tests; a picture
// from a folder with a Chinese name prints the next.
#include "FakePlatform.h"
#include "FrmMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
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

bool awaitLabels(int count) {
    const QDeadlineTimer deadline(kLabelWaitMs);
    while (labelsAnnounced() < count && !deadline.hasExpired())
        QThread::msleep(100);
    return labelsAnnounced() == count;
}

void routeUsbToThePrinter() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QByteArray port = contentsOf(QStringLiteral("port")).trimmed();
    ASSERT_FALSE(port.isEmpty()) << "no port in " << kPrinterDir.toStdString();
    qputenv("PELCOM32_USB", "tcp://127.0.0.1:" + port);
}

} // namespace

TEST(TestLabelUnderWine, StartUpReadFillsThePageAndTheTestLabelReachesThePrinter) {
    routeUsbToThePrinter();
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
    EXPECT_TRUE(awaitLabels(1));
    EXPECT_EQ(status->text(), "TW-3412 Test Print Time: " + stamp);
    EXPECT_TRUE(platform.dialogs->shown.empty());
}

// The library takes the name in the ANSI code page, GBK here, and must open that very file.
TEST(TestLabelUnderWine, APictureInAFolderWithAChineseNamePrints) {
    routeUsbToThePrinter();
    QTemporaryDir files;
    const QString folder = files.filePath(QStringLiteral("测试"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString picture = folder + QStringLiteral("/标志.bmp");
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(picture, "BMP"));
    const int labelsBefore = labelsAnnounced();

    FakePlatform platform;
    platform.dialogs->files.push_back(picture);
    const auto form = std::make_unique<TFrmSample>(platform.services());
    form->findChild<QAbstractButton *>(QStringLiteral("Btn_PrintImage"))->click();
    ASSERT_TRUE(platform.dialogs->shown.empty()) << platform.dialogs->shown[0].text.toStdString();
    EXPECT_TRUE(awaitLabels(labelsBefore + 1));
}
