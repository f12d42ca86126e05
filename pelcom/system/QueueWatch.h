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
        : m_unsentBytes(std::move(unsentBytes)), m_stallMs(stallMs), m_stalled(stallMs),
          m_queued(m_unsentBytes()) {}

    int queued() {
        int now = m_unsentBytes();
        if (now < m_queued)
            m_stalled = Deadline(m_stallMs);
        m_queued = now;
        return m_queued;
    }
    const Deadline &stalled() const { return m_stalled; }

  private:
    std::function<int()> m_unsentBytes;
    int m_stallMs;
    Deadline m_stalled;
    int m_queued;
};

} // namespace pelcom
