// Setting up queues and jobs on the private scheduler, over a connection of the test's own so
// that the code under test keeps the default connection to itself.
#pragma once

#include "PrivateCupsd.h"

#include <cups/cups.h>
#include <memory>
#include <string>

namespace cups_test {

class SchedulerAdmin {
  public:
    explicit SchedulerAdmin(const PrivateCupsd &scheduler);

    // A raw queue (no filter touches the bytes), enabled and accepting jobs.
    void addQueue(const std::string &name, const std::string &deviceUri);
    void deleteQueue(const std::string &name);
    // A job held until released, so it stays pending.
    void addHeldJob(const std::string &queue);
    // Jobs not yet completed, cancelled or aborted; -1 when the queue cannot be asked.
    int pendingJobs(const std::string &queue);
    // Jobs of any state that the scheduler still keeps.
    int keptJobs(const std::string &queue);

  private:
    void administer(ipp_t *request, const std::string &what);
    int countJobs(const std::string &queue, int whichJobs);

    std::unique_ptr<http_t, decltype(&httpClose)> http_;
};

} // namespace cups_test
