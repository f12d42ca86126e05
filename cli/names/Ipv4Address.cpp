#include "names/Ipv4Address.h"

#include <algorithm>

std::optional<uint32_t> parseIpv4(const std::string &text) {
    uint32_t address = 0;
    int parts = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find('.', start), text.size());
        const std::string part = text.substr(start, end - start);
        if (part.empty() || part.size() > 3 ||
            part.find_first_not_of("0123456789") != std::string::npos ||
            (part.size() > 1 && part[0] == '0') || std::stoi(part) > 255 || ++parts > 4)
            return std::nullopt;
        address = (address << 8) | static_cast<uint32_t>(std::stoi(part));
        if (end == text.size())
            break;
        start = end + 1;
    }
    if (parts != 4)
        return std::nullopt;
    return address;
}

std::string dottedIpv4(uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

bool looksNumeric(const std::string &text) {
    return !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
}
