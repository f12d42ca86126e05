// A printer that takes every setup command and keeps none: it answers each configuration
// query with one fixed reply and ignores everything else. It serves one connection at a time on
// 127.0.0.1 from a thread of its own, until it is destroyed.
#pragma once

#include "TestIo.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace cli_test {

class FixedReplyPrinter {
  public:
    explicit FixedReplyPrinter(std::string reply);
    ~FixedReplyPrinter();
    FixedReplyPrinter(const FixedReplyPrinter &) = delete;
    FixedReplyPrinter &operator=(const FixedReplyPrinter &) = delete;

    std::string port() const { return m_server.port(); }
    // Everything it received, over every connection.
    std::string received() const;

  private:
    void serve();
    void serveConnection(int connection);

    const std::string m_reply;
    pelcom_test::LoopbackServer m_server;
    mutable std::mutex m_receiving;
    std::string m_received;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace cli_test
