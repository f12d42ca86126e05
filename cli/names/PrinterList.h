// The printers of a fleet: those named one by one, then the addresses of network ranges, made
// one at a time as they are worked. A range address that is also a named printer is worked
// once, as the named one.
#pragma once

#include "names/AddressRange.h"
#include "names/PrinterName.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class PrinterList {
  public:
    // namedAt: where the named printers are reached beyond their own names ("10.1.4.7:9100",
    // as their host names resolve), so that a range address among them is worked once too.
    PrinterList(std::vector<PrinterName> named = {}, std::vector<AddressSpan> ranges = {},
                std::vector<std::string> namedAt = {});
    PrinterList(std::initializer_list<PrinterName> named);

    // The port the range addresses are reached on; shown in their names when asked (a scan
    // names its addresses with the port it tried).
    void setRangePort(const std::string &port, bool shown);

    uint64_t size() const;
    bool hasRanges() const { return !m_ranges.empty(); }

    // Walks the list in order; one walker is not for several threads at once.
    class Walk {
      public:
        explicit Walk(const PrinterList &list);
        std::optional<PrinterName> next();
        uint64_t taken() const { return m_taken; }
        // Whether all that is left comes from ranges.
        bool namedDone() const { return m_named == m_list.m_named.size(); }

      private:
        const PrinterList &m_list;
        std::size_t m_named = 0;
        std::size_t m_span = 0;
        uint64_t m_offset = 0;
        uint64_t m_taken = 0;
    };

  private:
    bool isNamed(uint32_t address) const;

    std::vector<PrinterName> m_named;
    std::vector<AddressSpan> m_ranges; // merged
    std::vector<std::string> m_namedAt;
    std::string m_rangePort = "9100";
    bool m_portShown = false;
    // The named network printers that are IPv4 addresses on the ranges' port, in order.
    std::vector<uint32_t> m_namedOnRangePort;
};
