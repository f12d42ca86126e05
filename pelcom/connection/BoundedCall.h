// A call into the system that may block for good (the Windows spooler offers no time-out of its
// own) is run on a thread of its own and waited for no longer than a time-out.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace pelcom {

// The call's result, or nothing when it did not return within timeoutMs. A call given up on runs
// on to its end by itself, so it must own everything it uses (capture by value); its result is
// then dropped where it ends.
template <typename Call>
auto callWithin(int timeoutMs, Call call) -> std::optional<decltype(call())> {
    using Result = decltype(call());
    struct Outcome {
        std::mutex mutex;
        std::condition_variable returned;
        std::optional<Result> result;
    };
    auto outcome = std::make_shared<Outcome>();
    std::thread([outcome, call = std::move(call)]() mutable {
        Result result = call();
        std::lock_guard lock(outcome->mutex);
        outcome->result.emplace(std::move(result));
        outcome->returned.notify_all();
    }).detach();
    std::unique_lock lock(outcome->mutex);
    outcome->returned.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return outcome->result.has_value(); });
    return std::exchange(outcome->result, std::nullopt);
}

} // namespace pelcom
