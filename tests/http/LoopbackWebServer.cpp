#include "LoopbackWebServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTcpServer>

#include <stdexcept>

namespace {

constexpr int kStartLimitMs = 10'000;

QString logPath(const QTemporaryDir &dir) {
    return dir.filePath(QStringLiteral("requests.jsonl"));
}

} // namespace

QString LoopbackWebServer::Request::header(const QString &name) const {
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

LoopbackWebServer::LoopbackWebServer() {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        throw std::runtime_error("python3 not found");
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(python, {QStringLiteral(TARNWICK_TEST_SOURCE_DIR "/tests/http/web_server.py"),
                             logPath(m_dir)});
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(kStartLimitMs))
            throw std::runtime_error("the test web server did not start");
    const quint16 port = m_process.readLine().trimmed().toUShort();
    m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
}

LoopbackWebServer::~LoopbackWebServer() {
    m_process.kill();
    m_process.waitForFinished(kStartLimitMs);
}

QString LoopbackWebServer::base() const {
    return m_base;
}

std::vector<LoopbackWebServer::Request> LoopbackWebServer::requests() const {
    std::vector<Request> requests;
    QFile log(logPath(m_dir));
    if (!log.open(QIODevice::ReadOnly))
        return requests;
    while (!log.atEnd()) {
        const QJsonObject entry = QJsonDocument::fromJson(log.readLine()).object();
        Request request{entry[QStringLiteral("line")].toString(), {}};
        for (const QJsonValue &pair : entry[QStringLiteral("headers")].toArray())
            request.headers.emplace_back(pair[0].toString(), pair[1].toString());
        requests.push_back(std::move(request));
    }
    return requests;
}

quint16 closedLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // closed again when the probe goes
}
