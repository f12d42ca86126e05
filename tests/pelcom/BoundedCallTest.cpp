// A call that may block for good is waited for within its time-out, and one given up on still
// ends and lets go of its result.
#include "connection/BoundedCall.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

namespace {

TEST(BoundedCall, AReturningCallGivesItsResult) {
    EXPECT_EQ(pelcom::callWithin(60000, [] { return 42; }), 42);
}

TEST(BoundedCall, ACallThatDoesNotReturnInTimeIsGivenUpAndItsLateResultReleased) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> resultDropped;
    auto late = pelcom::callWithin(50, [released, &resultDropped] {
        released.wait();
        return std::shared_ptr<int>(new int(7), [&resultDropped](int *value) {
            delete value;
            resultDropped.set_value();
        });
    });
    EXPECT_FALSE(late.has_value());
    release.set_value();
    // Bounded only so that a lost result ends the test instead of hanging it.
    EXPECT_EQ(resultDropped.get_future().wait_for(std::chrono::seconds(60)),
              std::future_status::ready);
}

} // namespace
