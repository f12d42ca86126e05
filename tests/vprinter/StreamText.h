// Printer-language bytes built by hand, as the wire description gives them.
#pragma once

#include <string>

namespace vprinter_test {

inline std::string line(const std::string &command) {
    return command + "\r\n";
}

// A command whose last field is data: the head up to its last comma, then "<n>:" and the bytes.
inline std::string withData(const std::string &head, const std::string &bytes) {
    return head + std::to_string(bytes.size()) + ":" + bytes + "\r\n";
}

inline std::string label(const std::string &elements) {
    return line("%L") + elements + line("%E");
}

} // namespace vprinter_test
