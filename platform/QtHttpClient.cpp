#include "QtHttpClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <stdexcept>

namespace {

QNetworkRequest makeRequest(const QUrl &url, std::chrono::milliseconds readTimeout) {
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/html"));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Qt's transfer time-out counts from the last byte that moved, like a read time-out.
    request.setTransferTimeout(static_cast<int>(readTimeout.count()));
    return request;
}

// Far above any page this query returns, far below what would strain the machine.
constexpr qint64 kMaximumBodySize = 16 * 1024 * 1024;

[[noreturn]] void fail(const QString &message) {
    throw std::runtime_error(message.toStdString());
}

// Anything but a 2xx reply that arrived whole is an error, told in the client's own words.
void checkReply(const QNetworkReply &reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 300) {
        // Taken raw: Qt's parsed Location header drops relative addresses.
        const QUrl location = QUrl::fromEncoded(reply.rawHeader("Location"));
        if (status.toInt() < 400 && !location.isEmpty())
            fail(QStringLiteral("Redirect to %1 not followed")
                     .arg(reply.url().resolved(location).toString()));
        fail(QStringLiteral("HTTP/1.1 %1 %2")
                 .arg(status.toInt())
                 .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    }
    switch (reply.error()) {
    case QNetworkReply::NoError:
        return;
    case QNetworkReply::ConnectionRefusedError:
        fail(QStringLiteral("Connection refused"));
    case QNetworkReply::HostNotFoundError:
        fail(QStringLiteral("Host not found"));
    // The transfer time-out is the only thing that cancels a request.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        fail(QStringLiteral("Read timed out"));
    default:
        fail(reply.errorString());
    }
}

} // namespace

QtHttpClient::QtHttpClient(std::chrono::milliseconds readTimeout)
    : m_readTimeout(readTimeout), m_manager(std::make_unique<QNetworkAccessManager>()) {
    m_manager->setProxy(QNetworkProxy::NoProxy);
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager.get()));
    // No handler answers authenticationRequired, so a server that asks for a login fails.
}

QtHttpClient::~QtHttpClient() = default;

QByteArray QtHttpClient::get(const QUrl &url) {
    std::unique_ptr<QNetworkReply> reply(m_manager->get(makeRequest(url, m_readTimeout)));
    bool tooLarge = false;
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A server that never stops sending would otherwise hold the window and fill memory.
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
            if (reply->bytesAvailable() > kMaximumBodySize) {
                tooLarge = true;
                reply->abort();
            }
        });
        // The window waits as if blocked: a click now must not start a second action.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (tooLarge)
        fail(QStringLiteral("Reply larger than %1 bytes").arg(kMaximumBodySize));
    checkReply(*reply);
    return reply->readAll();
}
