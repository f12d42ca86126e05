/*
 * Carries out the helpers' system calls on Linux, where a handle is a plain file descriptor.
 * Waiting is done with poll ahead of a read or an accept, and results are turned into the few
 * values that the shared code tells apart: a count, zero, -1 or kTryAgain. Setting up a listener
 * throws on failure, while connecting and accepting report -1.
 */
#include "TestIo.h"
#include "TestIoOs.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace pelcom_test {
namespace {

// The socket calls expect port and address in network byte order, hence htons and htonl.
sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

namespace os {

bool waitReadable(int handle, int timeoutMs) {
    pollfd entry{handle, POLLIN, 0};
    // poll reports a hang-up or an error even though only POLLIN was asked for, so an ended stream
    // counts as readable and the read that follows finds its end.
    return ::poll(&entry, 1, timeoutMs) > 0;
}

long readSome(int handle, char *buffer, std::size_t size) {
    ssize_t n = ::read(handle, buffer, size);
    // errno means something only after a failed call, so the sign of n is checked first.
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return kTryAgain;
    return n;
}

long writeSome(int handle, const char *bytes, std::size_t size) {
    for (;;) {
        // MSG_NOSIGNAL turns a broken connection into an error return in place of SIGPIPE, which
        // would by default kill the test process. send works on sockets alone; for a pipe or a
        // terminal it fails with ENOTSOCK and write takes over.
        ssize_t n = ::send(handle, bytes, size, MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK)
            n = ::write(handle, bytes, size);
        // Placed after both calls so that an interruption of either one starts the round again.
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

int boundLoopbackSocket(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(port);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a loopback socket");
    return fd;
}

// Asks the system, since a socket bound to port 0 learns its real port only from bind.
int localPort(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length);
    return ntohs(address.sin_port);
}

void startListening(int socket) {
    // Up to the backlog, clients can connect before the test calls accept.
    if (::listen(socket, 4) != 0)
        throw std::runtime_error("cannot listen on loopback");
}

int acceptWithin(int listener, int timeoutMs) {
    if (!waitReadable(listener, timeoutMs))
        return -1;
    // The close-on-exec flag keeps the connection from being inherited by programs the test
    // process starts, which would hold it open after our close.
    return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}

int connectLoopback(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(port);
    // When no socket could be made, connect is skipped and the negative fd itself is the answer.
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void closeHandle(int handle) {
    ::close(handle);
}

} // namespace os

bool setReceiveBuffer(int socket, int bytes) {
    return ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0;
}

bool endSending(int socket) {
    return ::shutdown(socket, SHUT_WR) == 0;
}

// Zero stands for a socket that has no peer.
unsigned remotePort(int socket) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (::getpeername(socket, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return 0;
    return ntohs(address.sin_port);
}

// /proc/net/tcp writes 127.0.0.1 as 0100007F and the state as "08".
bool inCloseWait(unsigned localPort, unsigned remotePort) {
    char local[32], remote[32];
    // Ports appear in the table as four upper-case hex digits: 9100 becomes "0100007F:238C".
    std::snprintf(local, sizeof local, "0100007F:%04X", localPort);
    std::snprintf(remote, sizeof remote, "0100007F:%04X", remotePort);
    std::ifstream table("/proc/net/tcp");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, localAddress, remoteAddress, state;
        // Only the first four columns matter. The heading line is parsed too, but its words match
        // no address.
        fields >> slot >> localAddress >> remoteAddress >> state;
        if (localAddress == local && remoteAddress == remote && state == "08")
            return true;
    }
    return false;
}

void setEnvironment(const std::string &name, const std::string &value) {
    ::setenv(name.c_str(), value.c_str(), 1);
}

void unsetEnvironment(const std::string &name) {
    ::unsetenv(name.c_str());
}

int processId() {
    return static_cast<int>(::getpid());
}

} // namespace pelcom_test
