/*
 * Reads from descriptors under a time limit, so a test whose peer stays silent ends instead of
 * hanging. The read functions share readInto(), which appends to the caller's string until a byte
 * count, the peer's close or the deadline. LoopbackServer listens from construction on, so a
 * client can connect before accept() is called, and it holds one accepted connection at a time.
 * The server closes its own descriptors; one from connectToLoopback() belongs to the caller.
 */
#include "TestIo.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace pelcom_test {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative timeout as a wait without end.
int remainingMs(Clock::time_point end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads until count bytes (or the peer closed, or time ran out); returns whether it closed.
bool readInto(std::string &received, int fd, std::size_t count, int timeoutMs) {
    // Fixed once, so retries and small pieces do not stretch the limit.
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (received.size() < count) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, remainingMs(end)) <= 0)
            return false;
        char buffer[4096];
        // Asks for no more than is missing, so bytes beyond count stay in the descriptor for the
        // next read.
        std::size_t want = std::min(sizeof buffer, count - received.size());
        ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // End of input and any other read error both count as closed.
        if (n <= 0)
            return true;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    return false;
}

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Bound but not yet listening: connections to the port are refused until listen() is called.
int boundLoopbackSocket() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a loopback socket");
    return fd;
}

std::string portOf(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    return std::to_string(ntohs(address.sin_port));
}

} // namespace

std::string readExactly(int fd, std::size_t count, int timeoutMs) {
    std::string received;
    readInto(received, fd, count, timeoutMs);
    return received;
}

std::string readUntilClosed(int fd, int timeoutMs) {
    std::string received;
    // npos is the largest size, so the count does not end the read.
    readInto(received, fd, std::string::npos, timeoutMs);
    return received;
}

std::string readUntilContains(int fd, std::string_view wanted, int timeoutMs) {
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string received;
    // Each round asks for one byte more than is held, with 7 held for an 8th, so reading stops
    // right behind the wanted text.
    while (received.find(wanted) == std::string::npos) {
        // One byte at a time is plenty for replies of a few hundred bytes.
        if (readInto(received, fd, received.size() + 1, remainingMs(end)) || Clock::now() >= end)
            break;
    }
    return received;
}

int connectToLoopback(const std::string &port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(std::stoi(port));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A write may take only part of the bytes; the rest goes in the next round.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string closedLoopbackPort() {
    int fd = boundLoopbackSocket();
    std::string port = portOf(fd);
    ::close(fd);
    return port;
}

// The class declares listener_ before port_, so the socket is bound when portOf() reads its port.
LoopbackServer::LoopbackServer() : listener_(boundLoopbackSocket()), port_(portOf(listener_)) {
    if (::listen(listener_, 4) != 0)
        throw std::runtime_error("cannot listen on loopback");
}

LoopbackServer::~LoopbackServer() {
    if (connection_ >= 0)
        ::close(connection_);
    ::close(listener_);
}

void LoopbackServer::hangUp() {
    ::close(connection_);
    // Keeps the destructor and the next accept() from closing this number again, when it may
    // belong to another descriptor.
    connection_ = -1;
}

bool LoopbackServer::accept(int timeoutMs) {
    pollfd entry{listener_, POLLIN, 0};
    if (::poll(&entry, 1, timeoutMs) <= 0)
        return false;
    // Reached only when a new connection is waiting; after a timeout the earlier one stays open.
    if (connection_ >= 0)
        ::close(connection_);
    connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    return connection_ >= 0;
}

} // namespace pelcom_test
