#include "Server.h"

#include "LabelFiles.h"
#include "LabelRenderer.h"
#include "VirtualPrinter.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <list>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace vprinter {
namespace {

// A burst of clicks in the window opens many connections at once; none may be refused.
constexpr int kListenBacklog = SOMAXCONN;
constexpr int kReplyTimeoutMs = 5000;

int listenOnLoopback(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(fd, kListenBacklog) != 0) {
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

// Replies are short; a full socket waits for the peer to read, so a reply is never cut.
bool sendAll(int fd, const std::string &bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A peer that reads nothing for this long is given up, as a printer would.
            pollfd writable{fd, POLLOUT, 0};
            if (::poll(&writable, 1, kReplyTimeoutMs) <= 0)
                return false;
            continue;
        }
        if (count <= 0)
            return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

struct Connection {
    int fd;
    std::unique_ptr<VirtualPrinter::Session> session;
};

// Reads all that is there now. False when the peer has gone.
bool serve(Connection &connection, std::ofstream *log) {
    char buffer[16384];
    for (;;) {
        ssize_t count = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (count <= 0)
            return false;
        std::string_view received(buffer, static_cast<std::size_t>(count));
        if (log) {
            log->write(received.data(), static_cast<std::streamsize>(received.size()));
            log->flush();
        }
        if (!sendAll(connection.fd, connection.session->receive(received)))
            return false;
    }
}

void warnOnStderr(const std::string &text) {
    std::fprintf(stderr, "vprinter: warning: %s\n", text.c_str());
    std::fflush(stderr);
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
    std::unique_ptr<LabelFiles> files;
    if (!options.labelsDirectory.empty())
        files = std::make_unique<LabelFiles>(options.labelsDirectory);
    auto output = [&files](const Label &label, int count) {
        QImage picture = renderLabel(label, warnOnStderr);
        if (files)
            files->write(picture, count, warnOnStderr);
    };
    VirtualPrinter printer(options.identity, warnOnStderr, output);
    printer.setPort(boundPort(listener));
    std::printf("vprinter listening on 127.0.0.1:%d\n", boundPort(listener));
    std::fflush(stdout);

    // Oldest connection first, so bytes that arrived earlier are handled earlier.
    std::list<Connection> connections;
    std::vector<pollfd> watched;
    for (;;) {
        watched.clear();
        for (const Connection &connection : connections)
            watched.push_back({connection.fd, POLLIN, 0});
        watched.push_back({listener, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;
        std::size_t index = 0;
        for (auto it = connections.begin(); it != connections.end(); ++index) {
            if (watched[index].revents == 0 ||
                serve(*it, options.logPath.empty() ? nullptr : &log)) {
                ++it;
                continue;
            }
            it->session->end();
            ::close(it->fd);
            it = connections.erase(it);
        }
        if (watched.back().revents & POLLIN) {
            for (;;) {
                int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd < 0)
                    break;
                connections.push_back({fd, printer.openSession()});
            }
        }
    }
}

} // namespace vprinter
