// The real implementations of the platform services on this OS.
#pragma once

#include "PlatformServices.h"

class SystemClock : public Clock {
  public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
};

class SystemSerialPorts : public SerialPorts {
  public:
    QList<SerialPort> ports() override;
};

class SystemPrintQueues : public PrintQueues {
  public:
    QStringList names() override;
    void purgeAllJobs(const QString &queueName) override;
};

class DesktopUrlOpener : public UrlOpener {
  public:
    void open(QWidget *owner, const QString &verb, const QUrl &url) override;
};

// This OS's HTTP client with its default time limits.
std::shared_ptr<HttpClient> systemHttpClient();
