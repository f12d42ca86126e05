/*
 * Derives what sets printer number K apart from a first serial and arithmetic on K - 1, so the
 * same number gives the same printer on every run. parseOptions calls these helpers for each
 * printer of a fleet. Addresses are handled as host-order integers, so they can be compared and
 * counted on before becoming text again.
 */
#include "server/Fleet.h"

#include <arpa/inet.h>
#include <cstdio>

namespace vprinter {
namespace {

// One name of each list of the window's, so a fleet shows every resolution and both 300-dpi
// series; the first is the single printer's default.
constexpr FleetModel kModels[] = {
    {"TW-3412", 300},
    {"TW-2408", 200},
    {"TW-6024", 600},
    {"TWR-314", 300},
};

// Nine digits plus a fleet number fit in a long long, and std::stoll cannot throw out of range on
// them.
constexpr std::size_t kMaxCountedDigits = 9;

} // namespace

std::string fleetSerial(const std::string &first, int number) {
    std::size_t digits = first.size();
    while (digits > 0 && first.size() - digits < kMaxCountedDigits && first[digits - 1] >= '0' &&
           first[digits - 1] <= '9')
        --digits;
    char counted[32];
    if (digits == first.size()) {
        std::snprintf(counted, sizeof counted, "%07d", number);
        return first + counted;
    }
    // Leading zeros survive through the width: "TWF0000001" with number 12 gives "TWF0000012". A
    // carry widens the number instead of wrapping: "A99" with number 2 gives "A100".
    const int width = static_cast<int>(first.size() - digits);
    const long long value = std::stoll(first.substr(digits)) + number - 1;
    std::snprintf(counted, sizeof counted, "%0*lld", width, value);
    return first.substr(0, digits) + counted;
}

FleetModel fleetModel(int number) {
    return kModels[static_cast<std::size_t>(number - 1) % std::size(kModels)];
}

LabelSetup fleetFactorySetup(int number, int dotsPerMm) {
    LabelSetup setup = factorySetup(dotsPerMm);
    setup.darkness += (number - 1) % 8;
    setup.widthMm += 10 * ((number - 1) % 5);
    return setup;
}

bool isFileNameSafe(const std::string &serial) {
    if (serial.empty())
        return false;
    for (char c : serial) {
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!safe)
            return false;
    }
    return true;
}

bool parseIpv4(const std::string &text, uint32_t &address) {
    in_addr parsed{};
    if (::inet_pton(AF_INET, text.c_str(), &parsed) != 1)
        return false;
    // The caller's address is written only on success, so a failed parse leaves it as it was.
    address = ntohl(parsed.s_addr);
    return true;
}

std::string ipv4Text(uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xff) + "." +
           std::to_string((address >> 8) & 0xff) + "." + std::to_string(address & 0xff);
}

} // namespace vprinter
