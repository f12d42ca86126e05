#include "connection/Settings.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace pelcom {
namespace {

constexpr int kLongestWaitMs = 600000;

std::optional<std::string> environmentValue(const std::string &name) {
    const char *value = std::getenv(name.c_str());
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

void readMilliseconds(const char *name, int &target) {
    auto text = environmentValue(name);
    if (!text)
        return;
    int value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error == std::errc() && end == text->data() + text->size() && value >= 0 &&
        value <= kLongestWaitMs)
        target = value;
}

} // namespace

Timing timingFromEnvironment() {
    Timing timing;
    readMilliseconds("PELCOM32_REPLY_TIMEOUT_MS", timing.replyTimeoutMs);
    readMilliseconds("PELCOM32_QUIET_MS", timing.quietMs);
    readMilliseconds("PELCOM32_WRITE_TIMEOUT_MS", timing.writeTimeoutMs);
    readMilliseconds("PELCOM32_REPLY_LIMIT_MS", timing.replyLimitMs);
    return timing;
}

std::optional<std::string> portOverride(const std::string &portKey) {
    return environmentValue("PELCOM32_" + portKey);
}

} // namespace pelcom
