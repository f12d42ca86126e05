// Where each port of the library leads: a device file on this machine, or a replacement
// named in the environment (a device path or a TCP address).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelcom {

struct Target {
    enum class Kind { Device, Tcp };
    Kind kind = Kind::Device;
    std::string device;
    std::string host;
    std::string port;
};

// "tcp://HOST:PORT" (HOST may be a bracketed IPv6 address) or an absolute device path.
std::optional<Target> parseTarget(std::string_view text);

// openport's numbers: "6" is "USB", "0" is "LPT1", "5" is "LPT2".
std::optional<std::string> portKeyForNumber(std::string_view number);

// OpenUSB's names: "COMn" when the serial naming rule maps it.
std::optional<std::string> portKeyForName(std::string_view name);

// The override PELCOM32_<key> when set, else the port's own device. nullopt when the
// override is malformed or the port has no device here.
std::optional<Target> targetForPort(const std::string &portKey);

// "<directory>/<prefix><n>" with the smallest n, compared as numbers (lp2 before lp10).
std::optional<std::string> lowestNumberedDevice(const std::string &directory,
                                                const std::string &prefix);

} // namespace pelcom
