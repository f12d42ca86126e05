// The window with another Pelcom32.dll beside it under Wine: the recording stand-in of
// tests/fakes, built apart from the library with the same 39 exports. The start-up read and
// the test label reach it call by call with every argument intact, which a mismatch of names
// or calling convention would not survive.
#include "AnsiCodePage.h"
#include "FakePlatform.h"
#include "FrmMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Log = std::vector<std::string>;

const char kConfigurationReply[] = "\r\nTW-2408 V1.2.3 Build\r\nUSB S/N: ABC123\r\n";
const char kGbkTestPrint[] = "\xB4\xF2\xD3\xA1\xB2\xE2\xCA\xD4"; // 打印测试

class StandInUnderWine : public ::testing::Test {
  protected:
    QTemporaryDir files;
    QString logPath = files.filePath(QStringLiteral("calls.log"));

    void SetUp() override {
        ASSERT_TRUE(files.isValid());
        const QString replyPath = files.filePath(QStringLiteral("reply"));
        QFile reply(replyPath);
        ASSERT_TRUE(reply.open(QIODevice::WriteOnly));
        reply.write(kConfigurationReply);
        reply.close();
        qputenv("PELCOM32_STAND_IN_LOG", QDir::toNativeSeparators(logPath).toLocal8Bit());
        qputenv("PELCOM32_STAND_IN_REPLY", QDir::toNativeSeparators(replyPath).toLocal8Bit());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The calls the stand-in wrote down since the last look.
    Log takeCalls() const {
        QFile file(logPath);
        Log calls;
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    calls.push_back(line.toStdString());
        file.close();
        file.remove();
        return calls;
    }
};

} // namespace

TEST_F(StandInUnderWine, TheStartUpReadAndTheTestLabelReachAnotherLibrary) {
    FakePlatform platform;
    const auto form = std::make_unique<TFrmSample>(platform.services());
    EXPECT_EQ(takeCalls(), (Log{"openport(6)", R"(sendcommand(^XSET,NETCONFIG\r\n^XGET,CONFIG))",
                                "RcvBuf(2049)", "RcvBuf(2049)", "closeport()"}));
    EXPECT_EQ(form->identity().PrinterModel, "TW-2408");
    EXPECT_EQ(form->identity().PrinterSerial, "ABC123");

    form->findChild<QComboBox *>(QStringLiteral("Cbo_Dpi"))->setCurrentIndex(1); // 300 dpi
    form->findChild<QAbstractButton *>(QStringLiteral("Btn_Setup"))->click();
    const Log setup = takeCalls();
    ASSERT_GE(setup.size(), 2u);
    ASSERT_EQ(setup.front(), "openport(6)");
    ASSERT_EQ(setup.back(), "closeport()");

    form->findChild<QAbstractButton *>(QStringLiteral("Btn_Test"))->click();
    const std::string heading =
        kGbkTestPrint + std::string(" : ") + toAnsi(statusTimeStamp(platform.clock->when));
    const Log label{"sendcommand(%L)",
                    "ecTextOut(48, 60, 36, Arial, " + heading + ")",
                    "ecTextOut(48, 108, 36, Arial, TW-2408 V1.2.3 Build  300Dpi)",
                    "Bar(Q, 48, 156, 3, 6, 60, 0, 1, USBID:ABC123)",
                    "sendcommand(Lo,0,0,2494,48)",
                    "Bar_QRcode(648, 72, 5, 2, L, 1, 6, 27, 0, http://sn.test/sn/?i=ABC123)",
                    "sendcommand(%E)",
                    "closeport()"};
    Log expected(setup.begin(), setup.end() - 1);
    expected.insert(expected.end(), label.begin(), label.end());
    EXPECT_EQ(takeCalls(), expected);
    EXPECT_TRUE(platform.dialogs->shown.empty());
}
