/*
 * Works out where a port leads. A port number or name first becomes a key such as "LPT1", and
 * targetForPort then turns the key into a target, preferring an override to the system's own
 * device. The naming of devices is left to the system's side.
 */
#include "connection/PortTarget.h"

#include "connection/Settings.h"

#include <cctype>
#include <charconv>
#include <filesystem>

namespace pelcom {
namespace {

constexpr std::string_view kTcpScheme = "tcp://";

Target deviceTarget(std::string path) {
    Target target;
    target.device = std::move(path);
    return target;
}

std::optional<Target> parseTcpTarget(std::string_view address) {
    // The last colon splits off the port, since an IPv6 host holds colons itself: "[::1]:9100"
    // gives "[::1]" and "9100", and the brackets are then dropped.
    auto colon = address.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view host = address.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (host.empty())
        return std::nullopt;
    Target target;
    target.kind = Target::Kind::Tcp;
    target.host = host;
    target.port = address.substr(colon + 1);
    return target;
}

} // namespace

std::optional<Target> parseTarget(std::string_view text) {
    if (text.starts_with(kTcpScheme))
        return parseTcpTarget(text.substr(kTcpScheme.size()));
    if (isDevicePath(text))
        return deviceTarget(std::string(text));
    return std::nullopt;
}

std::optional<std::string> portKeyForNumber(std::string_view number) {
    if (number == "6")
        return "USB";
    if (number == "0")
        return "LPT1";
    if (number == "5")
        return "LPT2";
    return std::nullopt;
}

// The name is its own key, but only when the system can map it to a serial device.
std::optional<std::string> portKeyForName(std::string_view name) {
    std::string key(name);
    if (!serialDeviceForName(key))
        return std::nullopt;
    return key;
}

std::optional<Target> targetForPort(const std::string &portKey) {
    // A malformed override gives no target instead of falling back to the default device, so
    // output does not go to a printer the user did not name.
    if (auto replacement = portOverride(portKey))
        return parseTarget(*replacement);
    if (auto device = defaultDevice(portKey))
        return deviceTarget(*device);
    return std::nullopt;
}

std::optional<std::string> lowestNumberedDevice(const std::string &directory,
                                                const std::string &prefix) {
    std::optional<int> lowest;
    std::error_code error;
    // Advanced without throwing; a listing that fails half-way picks no device rather than
    // perhaps the wrong one.
    for (std::filesystem::directory_iterator entry(directory, error), last; !error && entry != last;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix) || name.size() == prefix.size() ||
            !std::isdigit(static_cast<unsigned char>(name[prefix.size()])))
            continue;
        int number = 0;
        const char *digits = name.data() + prefix.size();
        const char *end = name.data() + name.size();
        // The digits must run to the end of the name and fit an int, so "lp2x" is passed over.
        // With lp10 and lp2 present, 10 is kept first or skipped later, and 2 wins either way.
        auto [stop, parseError] = std::from_chars(digits, end, number);
        if (parseError == std::errc() && stop == end && (!lowest || number < *lowest))
            lowest = number;
    }
    if (error || !lowest)
        return std::nullopt;
    return directory + "/" + prefix + std::to_string(*lowest);
}

} // namespace pelcom
