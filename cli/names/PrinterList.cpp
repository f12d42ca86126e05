#include "names/PrinterList.h"

#include "names/Ipv4Address.h"

#include <algorithm>

PrinterList::PrinterList(std::vector<PrinterName> named, std::vector<AddressSpan> ranges,
                         std::vector<std::string> namedAt)
    : m_named(std::move(named)), m_ranges(mergedSpans(std::move(ranges))),
      m_namedAt(std::move(namedAt)) {
    setRangePort(m_rangePort, false);
}

PrinterList::PrinterList(std::initializer_list<PrinterName> named)
    : PrinterList(std::vector<PrinterName>(named)) {}

void PrinterList::setRangePort(const std::string &port, bool shown) {
    m_rangePort = port;
    m_portShown = shown;
    m_namedOnRangePort.clear();
    for (const PrinterName &name : m_named)
        if (name.kind == PrinterName::Kind::Network && name.port == port)
            if (const std::optional<uint32_t> address = parseIpv4(name.host))
                m_namedOnRangePort.push_back(*address);
    for (const std::string &destination : m_namedAt) {
        const std::size_t colon = destination.rfind(':');
        if (colon != std::string::npos && destination.substr(colon + 1) == port)
            if (const std::optional<uint32_t> address = parseIpv4(destination.substr(0, colon)))
                m_namedOnRangePort.push_back(*address);
    }
    std::sort(m_namedOnRangePort.begin(), m_namedOnRangePort.end());
    m_namedOnRangePort.erase(std::unique(m_namedOnRangePort.begin(), m_namedOnRangePort.end()),
                             m_namedOnRangePort.end());
}

bool PrinterList::isNamed(uint32_t address) const {
    return std::binary_search(m_namedOnRangePort.begin(), m_namedOnRangePort.end(), address);
}

uint64_t PrinterList::size() const {
    uint64_t inRanges = addressCount(m_ranges);
    for (uint32_t address : m_namedOnRangePort)
        if (std::any_of(m_ranges.begin(), m_ranges.end(),
                        [address](const AddressSpan &span) { return span.holds(address); }))
            --inRanges;
    return m_named.size() + inRanges;
}

PrinterList::Walk::Walk(const PrinterList &list) : m_list(list) {}

std::optional<PrinterName> PrinterList::Walk::next() {
    if (m_named < m_list.m_named.size()) {
        ++m_taken;
        return m_list.m_named[m_named++];
    }
    while (m_span < m_list.m_ranges.size()) {
        const AddressSpan &span = m_list.m_ranges[m_span];
        if (m_offset == span.size()) {
            ++m_span;
            m_offset = 0;
            continue;
        }
        const uint32_t address = static_cast<uint32_t>(span.first + m_offset++);
        if (m_list.isNamed(address))
            continue;
        ++m_taken;
        PrinterName name;
        name.kind = PrinterName::Kind::Network;
        name.host = dottedIpv4(address);
        name.port = m_list.m_rangePort;
        name.text = m_list.m_portShown ? name.host + ":" + name.port : name.host;
        return name;
    }
    return std::nullopt;
}
