#include "ConfigReplyView.h"

namespace pelcom_test {
namespace {

std::string trimmed(const std::string &text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::vector<std::string> splitAt(const std::string &text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

ConfigReplyView::ConfigReplyView(const std::string &reply) {
    std::size_t lineEnd = reply.find("\r\n");
    items = splitAt(reply.substr(0, lineEnd), ';');
    if (lineEnd != std::string::npos)
        detail = trimmed(reply.substr(lineEnd + 2));
}

std::string ConfigReplyView::modelName() const {
    std::string modelLine = detail.substr(0, detail.find("\r\n"));
    std::size_t dot = modelLine.find('.');
    if (dot == std::string::npos || dot < 4)
        return {};
    return trimmed(modelLine.substr(0, dot - 3));
}

std::string ConfigReplyView::valueAfter(const std::string &key) const {
    std::size_t at = detail.find(key);
    if (at == std::string::npos)
        return {};
    std::size_t start = at + key.size();
    return trimmed(detail.substr(start, detail.find("\r\n", start) - start));
}

} // namespace pelcom_test
