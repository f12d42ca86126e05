#include "PlatformServices.h"

#include <QLocale>

namespace {

// The locale's long time without its time-zone field ("t"), which desktop locales leave out of
// a time of day.
QString longTimeFormat(const QLocale &locale) {
    QString format;
    bool quoted = false;
    for (QChar c : locale.timeFormat(QLocale::LongFormat)) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            format += c;
    }
    return format.simplified();
}

} // namespace

QString statusTimeStamp(const QDateTime &when) {
    QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + ' ' +
           locale.toString(when.time(), longTimeFormat(locale));
}
