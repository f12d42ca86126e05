#include "SerialPortNames.h"

#include <array>
#include <charconv>
#include <filesystem>

namespace serial_names {
namespace {

struct Family {
    const char *prefix;
    int firstNumber;
};

// Each family owns a block of 100 numbers.
constexpr std::array<Family, 4> kFamilies{{
    {"ttyS", 1},
    {"ttyUSB", 101},
    {"ttyACM", 201},
    {"ttyAMA", 301},
}};
constexpr int kBlockSize = 100;

std::optional<int> parseNumber(const std::string &digits) {
    // Digits only: from_chars would take a minus sign ("ttyACM-1" is no port).
    if (digits.empty() || digits.size() > 4 || (digits.size() > 1 && digits[0] == '0') ||
        digits[0] == '-')
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> deviceForComName(const std::string &comName) {
    if (comName.rfind("COM", 0) != 0)
        return std::nullopt;
    auto number = parseNumber(comName.substr(3));
    if (!number || *number < 1)
        return std::nullopt;
    for (const Family &family : kFamilies) {
        int offset = *number - family.firstNumber;
        if (offset >= 0 && offset < kBlockSize)
            return "/dev/" + std::string(family.prefix) + std::to_string(offset);
    }
    return std::nullopt;
}

std::optional<std::string> comNameForDevice(const std::string &device) {
    std::string name = std::filesystem::path(device).filename().string();
    for (const Family &family : kFamilies) {
        std::string prefix = family.prefix;
        if (name.rfind(prefix, 0) != 0)
            continue;
        auto index = parseNumber(name.substr(prefix.size()));
        if (index && *index < kBlockSize)
            return "COM" + std::to_string(family.firstNumber + *index);
    }
    return std::nullopt;
}

} // namespace serial_names
