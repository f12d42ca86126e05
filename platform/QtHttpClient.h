// The web query's HTTP client. A request blocks its caller; meanwhile the application goes on
// painting and serving its sockets, but takes no user input.
#pragma once

#include "PlatformServices.h"

#include <chrono>
#include <memory>

class QNetworkAccessManager;

class QtHttpClient : public HttpClient {
  public:
    // How long a request may go without receiving a byte before it fails.
    static constexpr std::chrono::milliseconds kDefaultReadTimeout{30'000};

    explicit QtHttpClient(std::chrono::milliseconds readTimeout = kDefaultReadTimeout);
    ~QtHttpClient() override;

    QByteArray get(const QUrl &url) override;

  private:
    std::chrono::milliseconds m_readTimeout;
    std::unique_ptr<QNetworkAccessManager> m_manager; // holds the cookies of the run
};
