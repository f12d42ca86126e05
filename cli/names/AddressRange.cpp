#include "names/AddressRange.h"

#include "names/Ipv4Address.h"

#include <algorithm>

std::optional<AddressSpan> parseAddressRange(const std::string &text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        return std::nullopt;
    const std::string bits = text.substr(slash + 1);
    const std::optional<uint32_t> base = parseIpv4(text.substr(0, slash));
    if (!base || bits.empty() || bits.size() > 2 ||
        bits.find_first_not_of("0123456789") != std::string::npos || std::stoi(bits) > 32)
        return std::nullopt;
    const int prefix = std::stoi(bits);
    const uint64_t size = uint64_t{1} << (32 - prefix);
    const uint32_t first = *base & ~static_cast<uint32_t>(size - 1);
    // /31 and /32 have no network or broadcast address to leave out.
    const uint32_t skip = size > 2 ? 1 : 0;
    return AddressSpan{first + skip, static_cast<uint32_t>(first + size - 1 - skip)};
}

std::vector<AddressSpan> mergedSpans(std::vector<AddressSpan> spans) {
    std::sort(spans.begin(), spans.end(),
              [](const AddressSpan &a, const AddressSpan &b) { return a.first < b.first; });
    std::vector<AddressSpan> merged;
    for (const AddressSpan &span : spans) {
        if (!merged.empty() && uint64_t{span.first} <= uint64_t{merged.back().last} + 1)
            merged.back().last = std::max(merged.back().last, span.last);
        else
            merged.push_back(span);
    }
    return merged;
}

uint64_t addressCount(const std::vector<AddressSpan> &spans) {
    uint64_t count = 0;
    for (const AddressSpan &span : spans)
        count += span.size();
    return count;
}
