// Reads a configuration reply by the window's rules: the setup record split at ";", the
// detail text after the first line break, keys found at their first occurrence anywhere.
#pragma once

#include <string>
#include <vector>

namespace pelcom_test {

struct ConfigReplyView {
    explicit ConfigReplyView(const std::string &reply);

    std::vector<std::string> items;
    std::string detail;

    // Everything before the three characters that precede the first "." of the model line.
    std::string modelName() const;
    // The rest of the key's line, trimmed; empty when the key is absent.
    std::string valueAfter(const std::string &key) const;
    // Characters 3 to 7 of a setup-record item, as the window's fields receive them.
    std::string fieldOf(std::size_t item) const { return items.at(item).substr(2, 5); }
};

std::vector<std::string> splitAt(const std::string &text, char separator);

} // namespace pelcom_test
