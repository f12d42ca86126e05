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

// This system's side of the ports.
// An absolute device path as a replacement may give it: "/dev/ttyUSB0" on Linux; "\\.\COM7",
// "\\.\pipe\name", "C:\out.prn" or "\\server\share\file" on Windows.
bool isDevicePath(std::string_view text);
// The device of "COMn" when the system's naming rule has one for that name.
std::optional<std::string> serialDeviceForName(const std::string &comName);
// The port's own device on this machine; nullopt when there is none (no USB printer).
std::optional<std::string> defaultDevice(const std::string &portKey);
// Why USB has no device when no printer is found.
extern const char *const kNoUsbDeviceReason;

// "<directory>/<prefix><n>" with the smallest n, compared as numbers (lp2 before lp10).
std::optional<std::string> lowestNumberedDevice(const std::string &directory,
                                                const std::string &prefix);

} // namespace pelcom
