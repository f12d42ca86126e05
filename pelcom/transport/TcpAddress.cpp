#include "transport/TcpAddress.h"

#include <charconv>

namespace pelcom {
namespace {

bool isPortNumber(const std::string &text) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value >= 1 && value <= 65535;
}

} // namespace

std::optional<std::string> addressRefusal(const std::string &host, const std::string &port) {
    if (host.empty())
        return "no address given";
    if (!isPortNumber(port))
        return "the port is not a number from 1 to 65535";
    return std::nullopt;
}

} // namespace pelcom
