#include "names/Destination.h"

#include "names/Ipv4Address.h"
#include "transport/TcpTransport.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <thread>

namespace {

uint32_t ipv4Of(const uint8_t *bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 |
           uint32_t{bytes[3]};
}

std::string addressDestination(const pelcom::ResolvedAddress &address, const std::string &port) {
    const auto &bytes = address.bytes;
    if (!address.ipv6)
        return ipv4Destination(ipv4Of(bytes.data()), port);
    // ::ffff:a.b.c.d is a.b.c.d reached over IPv6.
    if (std::all_of(bytes.begin(), bytes.begin() + 10, [](uint8_t b) { return b == 0; }) &&
        bytes[10] == 0xFF && bytes[11] == 0xFF)
        return ipv4Destination(ipv4Of(bytes.data() + 12), port);
    std::string text = "[";
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char group[8];
        std::snprintf(group, sizeof group, i == 0 ? "%x" : ":%x", bytes[i] << 8 | bytes[i + 1]);
        text += group;
    }
    return text + "]:" + port;
}

bool isNumeric(const std::string &host) {
    return host.find(':') != std::string::npos || parseIpv4(host).has_value();
}

} // namespace

std::string ipv4Destination(uint32_t address, const std::string &port) {
    return dottedIpv4(address) + ":" + port;
}

std::vector<std::string> destinationsOf(const PrinterName &name) {
    using Kind = PrinterName::Kind;
    if (name.kind == Kind::Queue)
        return {"queue " + name.queue};
    if (name.kind != Kind::Network)
        return {"port " + name.portKey + " " + name.device};
    std::string host = name.host;
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<std::string> found{"host " + host + " " + name.port};
    // The library's own resolver, so that both find the same addresses.
    for (const pelcom::ResolvedAddress &address : pelcom::resolvedAddresses(name.host, name.port))
        found.push_back(addressDestination(address, name.port));
    return found;
}

std::vector<std::vector<std::string>> destinationsOf(const std::vector<PrinterName> &names,
                                                     int jobs) {
    std::vector<std::vector<std::string>> found(names.size());
    std::vector<std::size_t> lookups;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].kind == PrinterName::Kind::Network && !isNumeric(names[i].host))
            lookups.push_back(i);
        else
            found[i] = destinationsOf(names[i]);
    }
    // The resolver bounds each lookup; many at once keep a slow one from holding up the rest.
    std::atomic<std::size_t> next{0};
    auto lookUp = [&] {
        for (std::size_t at; (at = next++) < lookups.size();)
            found[lookups[at]] = destinationsOf(names[lookups[at]]);
    };
    std::vector<std::thread> threads;
    const std::size_t workers = std::min<std::size_t>(std::max(jobs, 1), lookups.size());
    for (std::size_t i = 0; i < workers; ++i)
        threads.emplace_back(lookUp);
    for (std::thread &thread : threads)
        thread.join();
    return found;
}
