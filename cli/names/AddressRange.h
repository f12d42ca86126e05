// IPv4 ranges as spans of consecutive addresses: counted and walked without being listed, so
// that a /8 costs no more memory than a /24.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AddressSpan {
    uint32_t first = 0;
    uint32_t last = 0; // included

    uint64_t size() const { return uint64_t{last} - first + 1; }
    bool holds(uint32_t address) const { return address >= first && address <= last; }
};

// The host addresses of a.b.c.d/n: from /30 on, the network's own address and its broadcast
// address are left out. Nothing for text of another form.
std::optional<AddressSpan> parseAddressRange(const std::string &text);

// In order, with spans that overlap or touch joined: no address is in two of them.
std::vector<AddressSpan> mergedSpans(std::vector<AddressSpan> spans);

uint64_t addressCount(const std::vector<AddressSpan> &spans);
