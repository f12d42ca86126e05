#include "transport/TcpTransport.h"

#include "system/Deadline.h"
#include "system/OpenFailure.h"
#include "transport/FdIo_linux.h"
#include "transport/FdStream_linux.h"
#include "transport/SocketChecks.h"
#include "transport/TcpAddress.h"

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

} // namespace

std::unique_ptr<ByteStream> connectTcp(const std::string &host, const std::string &port,
                                       int timeoutMs) {
    auto fail = [&](const std::string &reason) -> std::unique_ptr<ByteStream> {
        reportOpenFailure(addressFailureLine(host, port, reason));
        return nullptr;
    };
    if (std::optional<std::string> refusal = addressRefusal(host, port))
        return fail(*refusal);
    Deadline deadline(timeoutMs);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *found = nullptr;
    if (int status = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); status != 0)
        return fail(status == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(status));
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
    std::string reason;
    if (std::unique_ptr<ByteStream> stream = connectFirst(found, deadline, connectOne, reason))
        return stream;
    return fail(reason);
}

} // namespace pelcom
