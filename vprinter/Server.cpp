#include "Server.h"

#include "VirtualPrinter.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vprinter {
namespace {

int listenOnLoopback(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int boundPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    return ntohs(address.sin_port);
}

bool sendAll(int fd, const std::string &bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

void serve(int connection, VirtualPrinter &printer, std::ofstream *log) {
    char buffer[4096];
    for (;;) {
        ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        std::string_view received(buffer, static_cast<std::size_t>(count));
        if (log) {
            log->write(received.data(), static_cast<std::streamsize>(received.size()));
            log->flush();
        }
        if (!sendAll(connection, printer.receive(received)))
            break;
    }
    printer.endConnection();
}

} // namespace

int runServer(const Options &options) {
    std::ofstream log;
    if (!options.logPath.empty()) {
        log.open(options.logPath, std::ios::binary | std::ios::app);
        if (!log) {
            std::fprintf(stderr, "vprinter: cannot open log %s\n", options.logPath.c_str());
            return 1;
        }
    }
    int listener = listenOnLoopback(options.port);
    if (listener < 0) {
        std::perror("vprinter: cannot listen");
        return 1;
    }
    std::printf("vprinter listening on 127.0.0.1:%d\n", boundPort(listener));
    std::fflush(stdout);

    VirtualPrinter printer(options.identity);
    for (;;) {
        int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        serve(connection, printer, options.logPath.empty() ? nullptr : &log);
        ::close(connection);
    }
}

} // namespace vprinter
