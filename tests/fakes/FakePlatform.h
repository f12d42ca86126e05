// Platform services for window tests: they answer as told and record what they were shown.
#pragma once

#include "AppTitle.h"
#include "PlatformServices.h"

#include <ostream>

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

// The application's error report of a message, as the handler guard shows it.
inline MessageBoxRequest errorReport(const QString &message) {
    return {message, kApplicationTitle, MessageBoxRequest::Buttons::Ok,
            MessageBoxRequest::Icon::Error};
}

inline void PrintTo(const MessageBoxRequest &box, std::ostream *out) {
    *out << "{\"" << box.text.toStdString() << "\", \"" << box.caption.toStdString()
         << "\", buttons " << static_cast<int>(box.buttons) << ", icon "
         << static_cast<int>(box.icon) << "}";
}

class FakeDialogs : public Dialogs {
  public:
    std::vector<MessageBoxRequest> shown;
    std::deque<MessageBoxAnswer> answers;     // next answers; Ok/Yes when empty
    std::deque<std::optional<QString>> files; // next file choices; cancel when empty
    std::vector<QString> fileFilters;

    MessageBoxAnswer messageBox(QWidget *, const MessageBoxRequest &request) override {
        shown.push_back(request);
        if (answers.empty())
            return request.buttons == MessageBoxRequest::Buttons::YesNo ? MessageBoxAnswer::Yes
                                                                        : MessageBoxAnswer::Ok;
        MessageBoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> openFileName(QWidget *, const QString &filter) override {
        fileFilters.push_back(filter);
        if (files.empty())
            return std::nullopt;
        auto file = files.front();
        files.pop_front();
        return file;
    }
};

class FakePrintQueues : public PrintQueues {
  public:
    QStringList queues;
    std::vector<QString> purged;
    QStringList failing;      // purging these throws
    bool unreachable = false; // listing throws

    QStringList names() override {
        if (unreachable)
            throw std::runtime_error("The spooler cannot be reached.");
        return queues;
    }
    void purgeAllJobs(const QString &queueName) override {
        if (failing.contains(queueName))
            throw std::runtime_error("The printer name is invalid.");
        purged.push_back(queueName);
    }
};

class FakeSerialPorts : public SerialPorts {
  public:
    QList<SerialPort> listed;
    QList<SerialPort> ports() override { return listed; }
};

class FixedClock : public Clock {
  public:
    QDateTime when{QDate(2026, 12, 15), QTime(9, 30, 5)};
    bool failing = false; // now() throws
    QDateTime now() override {
        if (failing)
            throw std::runtime_error("The clock failed.");
        return when;
    }
};

class RecordingUrlOpener : public UrlOpener {
  public:
    struct Opened {
        QString verb;
        QUrl url;
    };
    std::vector<Opened> opened;
    void open(QWidget *, const QString &verb, const QUrl &url) override {
        opened.push_back({verb, url});
    }
};

class FakeHttpClient : public HttpClient {
  public:
    std::function<QByteArray(const QUrl &)> respond = [](const QUrl &) { return QByteArray(); };
    QByteArray get(const QUrl &url) override { return respond(url); }
};

struct FakePlatform {
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::shared_ptr<FakePrintQueues> printQueues = std::make_shared<FakePrintQueues>();
    std::shared_ptr<FakeSerialPorts> serialPorts = std::make_shared<FakeSerialPorts>();
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<RecordingUrlOpener> urlOpener = std::make_shared<RecordingUrlOpener>();
    std::shared_ptr<FakeHttpClient> httpClient = std::make_shared<FakeHttpClient>();
    WebEndpoints endpoints{"http://sn.test", "http://download.test", "http://home.test"};

    PlatformServices services() const {
        return {dialogs, printQueues, serialPorts, clock, urlOpener, httpClient, endpoints};
    }
};
