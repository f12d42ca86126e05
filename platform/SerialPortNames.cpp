#include "SerialPortNames.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>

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
    if (digits.empty() || digits.size() > 4 || (digits.size() > 1 && digits[0] == '0'))
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// Built-in UART slots exist whether or not a chip sits behind them; the kernel reports the
// port type 0 (unknown) for the empty ones.
bool isPresent(const std::filesystem::path &ttyClassEntry, const std::string &name) {
    std::error_code error;
    if (!std::filesystem::exists(ttyClassEntry / "device", error))
        return false;
    if (name.rfind("ttyS", 0) != 0)
        return true;
    std::ifstream typeFile(ttyClassEntry / "type");
    int type = 0;
    return typeFile >> type && type != 0;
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

std::vector<std::string> presentComNames() {
    std::vector<std::pair<int, std::string>> found;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/sys/class/tty", error)) {
        std::string name = entry.path().filename().string();
        auto comName = comNameForDevice(name);
        if (comName && isPresent(entry.path(), name))
            found.emplace_back(std::stoi(comName->substr(3)), *comName);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto &[number, comName] : found)
        names.push_back(comName);
    return names;
}

} // namespace serial_names
