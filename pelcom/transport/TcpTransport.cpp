#include "transport/TcpTransport.h"

#include "system/OpenFailure.h"
#include "transport/SocketChecks.h"
#include "transport/TcpAddress.h"

#include <cstring>
#include <optional>

namespace pelcom {
namespace {

// The system would take it as this very machine.
bool isUnspecified(const sockaddr *address) {
    if (address->sa_family == AF_INET)
        return reinterpret_cast<const sockaddr_in *>(address)->sin_addr.s_addr == INADDR_ANY;
    if (address->sa_family == AF_INET6)
        return IN6_IS_ADDR_UNSPECIFIED(&reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr);
    return false;
}

std::unique_ptr<ByteStream> connectFirst(const addrinfo *addresses, const Deadline &deadline,
                                         std::string &reason) {
    reason = kUnspecifiedAddressReason;
    for (const addrinfo *address = addresses; address; address = address->ai_next) {
        if (deadline.passed()) {
            reason = systemErrorText(kSocketTimedOut);
            return nullptr;
        }
        if (isUnspecified(address->ai_addr))
            continue;
        int error = 0;
        if (std::unique_ptr<ByteStream> stream = connectOne(*address, deadline, error))
            return stream;
        reason = systemErrorText(error);
    }
    return nullptr;
}

} // namespace

int pendingSocketError(Socket socket) {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&error), &length) != 0)
        return lastSocketError();
    return error;
}

std::unique_ptr<ByteStream> connectTcp(const std::string &host, const std::string &port,
                                       int timeoutMs) {
    auto fail = [&](const std::string &reason) -> std::unique_ptr<ByteStream> {
        reportOpenFailure(addressFailureLine(host, port, reason));
        return nullptr;
    };
    if (std::optional<std::string> refusal = addressRefusal(host, port))
        return fail(*refusal);
    Deadline deadline(timeoutMs);
    std::string reason;
    AddressList addresses = resolveTcp(host, port, reason);
    if (!addresses)
        return fail(reason);
    if (std::unique_ptr<ByteStream> stream = connectFirst(addresses.get(), deadline, reason))
        return stream;
    return fail(reason);
}

std::vector<ResolvedAddress> resolvedAddresses(const std::string &host, const std::string &port) {
    std::string reason;
    const AddressList found = resolveTcp(host, port, reason);
    std::vector<ResolvedAddress> addresses;
    for (const addrinfo *entry = found.get(); entry; entry = entry->ai_next) {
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
    return addresses;
}

} // namespace pelcom
