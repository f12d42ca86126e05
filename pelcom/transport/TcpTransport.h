// Connecting to a network printer.
#pragma once

#include "transport/ByteStream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelcom {

// A connected socket, or null when the port text is not a number from 1 to 65535, the host is
// empty or the unspecified address, or no address answers within timeoutMs, which is reported on
// standard error. Numeric addresses are used as they are; names go through the system resolver.
std::unique_ptr<ByteStream> connectTcp(const std::string &host, const std::string &port,
                                       int timeoutMs);

// An address a host resolves to: IPv4 in the first four bytes, or IPv6; network order.
struct ResolvedAddress {
    bool ipv6 = false;
    std::array<uint8_t, 16> bytes{};
};
// Every address connectTcp would try for the host, from the same resolver with the same hints;
// none when it does not resolve. Numeric addresses are read without a lookup.
std::vector<ResolvedAddress> resolvedAddresses(const std::string &host, const std::string &port);

} // namespace pelcom
