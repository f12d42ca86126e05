#include "PlatformServices.h"

#include <QLocale>
#include <gtest/gtest.h>

// The status-line time stamp: the locale's short date, a blank, its long time of day, without
// a time zone whichever way the locale places one.
TEST(StatusTimeStamp, ShortDateBlankLongTimeWithoutZone) {
    const QDateTime when(QDate(2026, 12, 15), QTime(9, 30, 5));
    const std::pair<QLocale, const char *> cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/15/26 9:30:05 AM"},
        {QLocale(QLocale::German, QLocale::Germany), "15.12.26 09:30:05"},
        {QLocale(QLocale::Chinese, QLocale::China), "2026/12/15 09:30:05"},
    };
    for (const auto &[locale, expected] : cases) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        EXPECT_EQ(statusTimeStamp(when), QString::fromUtf8(expected));
    }
    QLocale::setDefault(QLocale::system());
}
