// A point on the steady clock that every wait of the library is measured against.
#pragma once

#include <chrono>

namespace pelcom {

class Deadline {
  public:
    explicit Deadline(int milliseconds)
        : m_end(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds)) {}

    // Rounded up, so a wait of the returned length never ends before the deadline.
    int remainingMs() const {
        auto left = m_end - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return 0;
        return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }
    bool passed() const { return std::chrono::steady_clock::now() >= m_end; }

  private:
    std::chrono::steady_clock::time_point m_end;
};

} // namespace pelcom
