#include "names/Destination.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>

std::vector<ResolvedAddress> resolvedAddresses(const std::string &host, const std::string &port,
                                               bool numericOnly) {
    // Started once for the life of the process, as the library does.
    static const bool started = [] {
        WSADATA data{};
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started)
        return {};
    // The hints of the library's own connect, so that both find the same addresses.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICSERV | (numericOnly ? AI_NUMERICHOST : 0);
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0)
        return {};
    std::vector<ResolvedAddress> addresses;
    for (const addrinfo *entry = found; entry; entry = entry->ai_next) {
        ResolvedAddress address;
        if (entry->ai_family == AF_INET) {
            const auto *ipv4 = reinterpret_cast<const sockaddr_in *>(entry->ai_addr);
            std::memcpy(address.bytes.data(), &ipv4->sin_addr, 4);
        } else if (entry->ai_family == AF_INET6) {
            const auto *ipv6 = reinterpret_cast<const sockaddr_in6 *>(entry->ai_addr);
            address.ipv6 = true;
            std::memcpy(address.bytes.data(), &ipv6->sin6_addr, 16);
        } else {
            continue;
        }
        addresses.push_back(address);
    }
    ::freeaddrinfo(found);
    return addresses;
}
