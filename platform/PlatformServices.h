// What the window needs from the operating system, one small interface per concern. The form
// takes them in its constructor; tests hand in fakes.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class QWidget;

struct MessageBoxRequest {
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Icon { None, Question, Error };
    QString text;
    QString caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;

    bool operator==(const MessageBoxRequest &) const = default;
};

enum class MessageBoxAnswer { Ok, Cancel, Yes, No };

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual MessageBoxAnswer messageBox(QWidget *owner, const MessageBoxRequest &request) = 0;
    // filter in the form "description|patterns|description|patterns", patterns split by ';'.
    virtual std::optional<QString> openFileName(QWidget *owner, const QString &filter) = 0;
};

// The application's default error report: the message under the application's title.
void showErrorReport(Dialogs &dialogs, QWidget *owner, const QString &message);

// The OS print queues (installed printers), in the order the system lists them.
class PrintQueues {
  public:
    virtual ~PrintQueues() = default;
    // Throws std::runtime_error with the system's message when the spooler cannot be reached.
    virtual QStringList names() = 0;
    // Deletes every pending job of the queue; throws std::runtime_error with the system's
    // message when the queue cannot be opened or purged.
    virtual void purgeAllJobs(const QString &queueName) = 0;
};

struct SerialPort {
    QString comName;
    // What the system calls the port ("/dev/ttyS2", "\\Device\\Serial2"); empty when unknown.
    QString device;
    bool operator==(const SerialPort &) const = default;
};

class SerialPorts {
  public:
    virtual ~SerialPorts() = default;
    virtual QList<SerialPort> ports() = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;
};

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // verb: "open", or empty for the desktop's default action.
    virtual void open(QWidget *owner, const QString &verb, const QUrl &url) = 0;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    // The response body of one GET; throws std::runtime_error with the client's message.
    virtual QByteArray get(const QUrl &url) = 0;
};

// The maker's web endpoints: scheme and host (host:port allowed), no trailing slash.
struct WebEndpoints {
    QString lookupBase;
    QString downloadBase;
    QString homeBase;
    static WebEndpoints builtIn();
};

struct PlatformServices {
    std::shared_ptr<Dialogs> dialogs;
    std::shared_ptr<PrintQueues> printQueues;
    std::shared_ptr<SerialPorts> serialPorts;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<UrlOpener> urlOpener;
    std::shared_ptr<HttpClient> httpClient;
    WebEndpoints endpoints;

    // The real implementations of this OS.
    static PlatformServices system();
};

// The status-line time stamp: the locale's short date, a blank, its long time.
QString statusTimeStamp(const QDateTime &when);
