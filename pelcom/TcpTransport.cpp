#include "TcpTransport.h"

#include "Deadline.h"
#include "FdIo.h"
#include "OpenFailure.h"

#include <cerrno>
#include <charconv>
#include <cstring>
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

// 0 once connected, else why not.
int connectionErrorWithin(int fd, int waitMs) {
    if (!waitReady(fd, POLLOUT, waitMs))
        return ETIMEDOUT;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
    return error;
}

UniqueFd connectOne(const addrinfo &address, const Deadline &deadline, int &error) {
    UniqueFd fd(::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                         address.ai_protocol));
    if (!fd.valid()) {
        error = errno;
        return {};
    }
    if (::connect(fd.get(), address.ai_addr, address.ai_addrlen) != 0) {
        error =
            errno == EINPROGRESS ? connectionErrorWithin(fd.get(), deadline.remainingMs()) : errno;
        if (error != 0)
            return {};
    }
    // Commands are small and each should leave at once rather than wait for the next.
    int on = 1;
    ::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

} // namespace

UniqueFd connectTcp(const std::string &host, const std::string &port, int timeoutMs) {
    auto fail = [&](const std::string &reason) {
        reportOpenFailure(addressFailureLine(host, port, reason));
        return UniqueFd();
    };
    if (host.empty())
        return fail("no address given");
    if (!isPortNumber(port))
        return fail("the port is not a number from 1 to 65535");
    Deadline deadline(timeoutMs);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *found = nullptr;
    if (int status = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); status != 0)
        return fail(status == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(status));
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
    std::string reason = "the unspecified address names no printer";
    for (const addrinfo *address = found; address; address = address->ai_next) {
        if (deadline.passed()) {
            reason = std::strerror(ETIMEDOUT);
            break;
        }
        if (isUnspecified(address->ai_addr))
            continue;
        int error = 0;
        if (UniqueFd fd = connectOne(*address, deadline, error); fd.valid())
            return fd;
        reason = std::strerror(error);
    }
    return fail(reason);
}

} // namespace pelcom
