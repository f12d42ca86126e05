#include "PlatformServices.h"

#include "QtDialogs.h"
#include "SystemServices.h"

#include <QLocale>

WebEndpoints WebEndpoints::builtIn() {
    return {QStringLiteral("http://" TARNWICK_LOOKUP_HOST),
            QStringLiteral("http://" TARNWICK_DOWNLOAD_HOST),
            QStringLiteral("http://" TARNWICK_HOME_HOST)};
}

PlatformServices PlatformServices::system() {
    PlatformServices services;
    services.dialogs = std::make_shared<QtDialogs>();
    services.printQueues = std::make_shared<SystemPrintQueues>();
    services.serialPorts = std::make_shared<SystemSerialPorts>();
    services.clock = std::make_shared<SystemClock>();
    services.urlOpener = std::make_shared<DesktopUrlOpener>();
    services.httpClient = systemHttpClient();
    services.endpoints = WebEndpoints::builtIn();
    return services;
}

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
