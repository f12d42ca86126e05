// Waiting for a queue of unsent bytes to empty: progress is the queue getting shorter; a printer
// that takes nothing at all is given up on after the write time-out, as a write would be.
#pragma once

#include "system/Deadline.h"

#include <functional>
#include <utility>

namespace pelcom {

class QueueWatch {
  public:
    // unsentBytes: what was written and not yet taken by the other side.
    QueueWatch(std::function<int()> unsentBytes, int stallMs)
        : unsentBytes_(std::move(unsentBytes)), stallMs_(stallMs), stalled_(stallMs),
          queued_(unsentBytes_()) {}

    int queued() {
        int now = unsentBytes_();
        if (now < queued_)
            stalled_ = Deadline(stallMs_);
        queued_ = now;
        return queued_;
    }
    const Deadline &stalled() const { return stalled_; }

  private:
    std::function<int()> unsentBytes_;
    int stallMs_;
    Deadline stalled_;
    int queued_;
};

} // namespace pelcom
