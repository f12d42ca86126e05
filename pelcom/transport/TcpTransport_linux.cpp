// The Linux side of connecting to a network printer.
#include "transport/SocketChecks.h"

#include "transport/FdIo_linux.h"
#include "transport/FdStream_linux.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

namespace pelcom {
namespace {

// 0 once connected, else why not.
int connectionErrorWithin(int fd, int waitMs) {
    if (!waitReady(fd, POLLOUT, waitMs))
        return ETIMEDOUT;
    return pendingSocketError(fd);
}

} // namespace

std::unique_ptr<ByteStream> connectOne(const addrinfo &address, const Deadline &deadline,
                                       int &error) {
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
    return std::make_unique<FdStream>(std::move(fd), FdStream::Kind::Socket);
}

AddressList resolveTcp(const std::string &host, const std::string &port, std::string &reason) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *found = nullptr;
    if (int status = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); status != 0) {
        reason = status == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(status);
        return AddressList(nullptr, ::freeaddrinfo);
    }
    return AddressList(found, ::freeaddrinfo);
}

} // namespace pelcom
