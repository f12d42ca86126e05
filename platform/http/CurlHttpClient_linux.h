// The web query's HTTP client on libcurl: it tells a page that arrived whole from one that was
// cut or garbled on the way.
#pragma once

#include "http/LimitedHttpClient.h"

#include <memory>

class CurlHttpClient : public LimitedHttpClient {
  public:
    explicit CurlHttpClient(std::chrono::milliseconds readTimeout = kDefaultReadTimeout,
                            std::chrono::milliseconds totalTimeout = kDefaultTotalTimeout);
    ~CurlHttpClient() override;

    QByteArray get(const QUrl &url) override;

  private:
    struct Session;
    std::unique_ptr<Session> m_session; // keeps the cookies for the run
};
