#include "names/PrintersFile.h"

#include "console/StandardInput.h"

#include <sstream>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::optional<std::vector<ListedPrinter>> readPrinterList(const std::string &path,
                                                          std::string &error) {
    const std::optional<QByteArray> bytes = readInput(path, error);
    if (!bytes)
        return std::nullopt;
    std::string text = bytes->toStdString();
    if (text.starts_with(kByteOrderMark))
        text.erase(0, kByteOrderMark.size());
    std::vector<ListedPrinter> printers;
    std::stringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty())
            printers.push_back({line, number});
    }
    return printers;
}
