// The test web server (web_server.py) in a process of its own on a free loopback port.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <vector>

class LoopbackWebServer {
  public:
    struct Request {
        QString line;
        std::vector<std::pair<QString, QString>> headers;
        // The value of the header, or a null string when it was not sent.
        QString header(const QString &name) const;
    };

    LoopbackWebServer(); // throws std::runtime_error when the server does not come up
    ~LoopbackWebServer();

    QString base() const; // "http://127.0.0.1:<port>"
    // Every request received so far, oldest first.
    std::vector<Request> requests() const;

  private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_base;
};

// A loopback port on which nothing listens.
quint16 closedLoopbackPort();
