// The web query's HTTP client on WinHTTP: it tells a page that arrived whole from one that was
// cut on the way.
#pragma once

#include "http/LimitedHttpClient.h"

#include <memory>

class WinHttpClient : public LimitedHttpClient {
  public:
    explicit WinHttpClient(std::chrono::milliseconds readTimeout = kDefaultReadTimeout,
                           std::chrono::milliseconds totalTimeout = kDefaultTotalTimeout);
    ~WinHttpClient() override;

    QByteArray get(const QUrl &url) override;

  private:
    struct Session;
    std::unique_ptr<Session> m_session; // keeps the cookies for the run
};
