// What the web query's HTTP client does the same on every OS: its time limits, the largest page
// it takes, and how it words the failures it tells apart. A request blocks its caller;
// meanwhile the application goes on painting and serving its sockets, but takes no user input.
#pragma once

#include "PlatformServices.h"

#include <chrono>

class LimitedHttpClient : public HttpClient {
  public:
    // How long a request may go without receiving a byte before it fails.
    static constexpr std::chrono::milliseconds kDefaultReadTimeout{30'000};
    // How long a whole request may take, however steadily a server trickles.
    static constexpr std::chrono::milliseconds kDefaultTotalTimeout{45'000};
    // Far above any page this query returns, far below what would strain the machine.
    static constexpr qint64 kMaximumBodySize = 16 * 1024 * 1024;

  protected:
    LimitedHttpClient(std::chrono::milliseconds readTimeout, std::chrono::milliseconds totalTimeout)
        : m_readTimeout(readTimeout), m_totalTimeout(totalTimeout) {}

    std::chrono::milliseconds m_readTimeout;
    std::chrono::milliseconds m_totalTimeout;
};

// The failures both clients tell apart, in the same words; each throws std::runtime_error.
namespace http_failure {
[[noreturn]] void fail(const QString &message);
[[noreturn]] void readTimedOut();
[[noreturn]] void requestTimedOut(std::chrono::milliseconds totalTimeout);
[[noreturn]] void replyTooLarge();
// A page cut short or garbled on the way must not pass for the whole page.
[[noreturn]] void pageNotWhole(const QString &detail);
// location as the Location header gave it, possibly relative to url.
[[noreturn]] void redirectNotFollowed(const QUrl &url, const QByteArray &location);
} // namespace http_failure
