#include "http/LimitedHttpClient.h"

#include <stdexcept>

namespace http_failure {

void fail(const QString &message) {
    throw std::runtime_error(message.toStdString());
}

void readTimedOut() {
    fail(QStringLiteral("Read timed out"));
}

void requestTimedOut(std::chrono::milliseconds totalTimeout) {
    fail(QStringLiteral("Request timed out after %1 s")
             .arg(std::chrono::duration_cast<std::chrono::seconds>(totalTimeout).count()));
}

void replyTooLarge() {
    fail(QStringLiteral("Reply larger than %1 bytes").arg(LimitedHttpClient::kMaximumBodySize));
}

void pageNotWhole(const QString &detail) {
    fail(QStringLiteral("The page did not arrive whole: %1").arg(detail));
}

void redirectNotFollowed(const QUrl &url, const QByteArray &location) {
    fail(QStringLiteral("Redirect to %1 not followed")
             .arg(url.resolved(QUrl::fromEncoded(location)).toString()));
}

} // namespace http_failure
