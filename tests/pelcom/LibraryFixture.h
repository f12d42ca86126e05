// Each library test starts with no connection and short waits, and leaves no connection and
// no PELCOM32_ variable behind.
#pragma once

#include "Pelcom32.h"
#include "TestIo.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pelcom_test {

constexpr int kReplyTimeoutMs = 400;
constexpr int kQuietMs = 20;
// Fixed in the library.
constexpr int kConnectTimeoutMs = 3000;
// A bound on elapsed time allows this many times what the library may wait, so a loaded machine
// or a sanitized build cannot break it; a wait without a bound still does.
constexpr int kHeadroom = 4;

class LibraryFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        closeport();
        setVariable("PELCOM32_REPLY_TIMEOUT_MS", std::to_string(kReplyTimeoutMs));
        setVariable("PELCOM32_QUIET_MS", std::to_string(kQuietMs));
    }
    void TearDown() override {
        closeport();
        for (const std::string &name : variables_)
            unsetEnvironment(name);
    }

    void setVariable(const std::string &name, const std::string &value) {
        setEnvironment(name, value);
        variables_.push_back(name);
    }

  private:
    std::vector<std::string> variables_;
};

template <typename Action> long long millisecondsTaken(Action &&action) {
    auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

} // namespace pelcom_test
