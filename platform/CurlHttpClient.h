// The web query's HTTP client, on libcurl: it tells a page that arrived whole from one that was
// cut or garbled on the way. A request blocks its caller; meanwhile the application goes on
// painting and serving its sockets, but takes no user input.
#pragma once

#include "PlatformServices.h"

#include <chrono>
#include <memory>

class CurlHttpClient : public HttpClient {
  public:
    // How long a request may go without receiving a byte before it fails.
    static constexpr std::chrono::milliseconds kDefaultReadTimeout{30'000};
    // How long a whole request may take, however steadily a server trickles.
    static constexpr std::chrono::milliseconds kDefaultTotalTimeout{45'000};
    // Far above any page this query returns, far below what would strain the machine.
    static constexpr qint64 kMaximumBodySize = 16 * 1024 * 1024;

    explicit CurlHttpClient(std::chrono::milliseconds readTimeout = kDefaultReadTimeout,
                            std::chrono::milliseconds totalTimeout = kDefaultTotalTimeout);
    ~CurlHttpClient() override;

    QByteArray get(const QUrl &url) override;

  private:
    struct Session;
    std::chrono::milliseconds m_readTimeout;
    std::chrono::milliseconds m_totalTimeout;
    std::unique_ptr<Session> m_session; // keeps the cookies for the run
};
