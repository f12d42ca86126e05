// The C entry points' wall: no C++ exception may reach a caller that cannot catch it.
#pragma once

namespace pelcom {

// What action returns, or fallback when it throws anything at all (out of memory, a file
// system error): the caller sees the call fail like any other failure.
template <typename Result, typename Action>
Result guardedCall(Result fallback, Action &&action) noexcept {
    try {
        return action();
    } catch (...) {
        return fallback;
    }
}

} // namespace pelcom
