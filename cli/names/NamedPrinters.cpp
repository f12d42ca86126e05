#include "names/NamedPrinters.h"

#include "names/Destination.h"

#include <algorithm>

NamedPrinters::NamedPrinters(const std::vector<PrinterName> &named, int jobs)
    : m_distinct(named.size()) {
    const std::vector<std::vector<std::string>> destinations = destinationsOf(named, jobs);
    for (std::size_t i = 0; i < named.size(); ++i) {
        const auto shared =
            std::find_if(destinations[i].begin(), destinations[i].end(),
                         [this](const std::string &one) { return m_printerAt.contains(one); });
        const std::size_t at = shared == destinations[i].end() ? i : m_printerAt.at(*shared);
        for (const std::string &one : destinations[i])
            m_printerAt.emplace(one, at);
        if (at == i) {
            m_distinct[i] = named[i];
            continue;
        }
        // The same name twice is no other name.
        PrinterName &printer = *m_distinct[at];
        if (named[i].text == printer.text ||
            std::ranges::find(printer.alsoNamed, named[i].text) != printer.alsoNamed.end())
            continue;
        printer.alsoNamed.push_back(named[i].text);
        m_merged.push_back({named[i].text, printer.text});
    }
}

std::vector<std::string> NamedPrinters::destinations() const {
    std::vector<std::string> all;
    for (const auto &[destination, printer] : m_printerAt)
        all.push_back(destination);
    return all;
}
