// A CUPS scheduler of the test program's own: its configuration, spool, state and logs in a
// temporary directory, reachable only through a Unix socket there. The system's scheduler and
// /etc/cups are never touched.
#pragma once

#include <string>
#include <sys/types.h>

namespace cups_test {

class PrivateCupsd {
  public:
    // Starts the scheduler and waits, bounded, until it takes connections.
    PrivateCupsd();
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd &) = delete;
    PrivateCupsd &operator=(const PrivateCupsd &) = delete;

    bool running() const { return failure_.empty(); }
    // Why the scheduler is not running, with the end of its error log.
    const std::string &failure() const { return failure_; }
    const std::string &socketPath() const { return socketPath_; }

  private:
    void writeConfiguration() const;
    void start();
    void stop();
    std::string errorLogTail() const;

    std::string root_;
    std::string socketPath_;
    pid_t pid_ = -1;
    std::string failure_;
};

// The scheduler of this test program: started before the first test, stopped after the last.
// CUPS_SERVER names its socket from before the first test on, also when it failed to start, so
// that the code under test can only ever reach this one.
const PrivateCupsd &privateCupsd();

} // namespace cups_test
