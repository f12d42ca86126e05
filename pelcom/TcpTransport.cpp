#include "TcpTransport.h"

#include "Deadline.h"
#include "FdIo.h"

#include <cerrno>
#include <charconv>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

namespace pelcom {
namespace {

bool isPortNumber(const std::string &text) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value >= 1 && value <= 65535;
}

// Linux would take 0.0.0.0 or :: as this very machine; as a printer address it is a blank
// field, not a destination.
bool isUnspecified(const sockaddr *address) {
    if (address->sa_family == AF_INET)
        return reinterpret_cast<const sockaddr_in *>(address)->sin_addr.s_addr == INADDR_ANY;
    if (address->sa_family == AF_INET6)
        return IN6_IS_ADDR_UNSPECIFIED(&reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr);
    return false;
}

bool connectedWithin(int fd, int waitMs) {
    if (!waitReady(fd, POLLOUT, waitMs))
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

UniqueFd connectOne(const addrinfo &address, const Deadline &deadline) {
    UniqueFd fd(::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                         address.ai_protocol));
    if (!fd.valid())
        return {};
    if (::connect(fd.get(), address.ai_addr, address.ai_addrlen) != 0 &&
        (errno != EINPROGRESS || !connectedWithin(fd.get(), deadline.remainingMs())))
        return {};
    // Commands are small and each should leave at once rather than wait for the next.
    int on = 1;
    ::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

} // namespace

UniqueFd connectTcp(const std::string &host, const std::string &port, int timeoutMs) {
    if (host.empty() || !isPortNumber(port))
        return {};
    Deadline deadline(timeoutMs);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0)
        return {};
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
    for (const addrinfo *address = found; address && !deadline.passed();
         address = address->ai_next) {
        if (isUnspecified(address->ai_addr))
            continue;
        if (UniqueFd fd = connectOne(*address, deadline); fd.valid())
            return fd;
    }
    return {};
}

} // namespace pelcom
