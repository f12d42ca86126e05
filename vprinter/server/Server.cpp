#include "server/Server.h"

#include "drawing/LabelFiles.h"
#include "drawing/LabelRenderer.h"
#include "protocol/VirtualPrinter.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <list>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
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
    std::size_t received = 0;
    bool flooding = false;
};

using Mode = Fault::Mode;

// The next close sends a reset instead of the end of the stream.
void resetOnClose(int fd) {
    linger abortive{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
}

// As much of the endless answer as the socket takes now. False when the peer has gone.
bool floodSome(int fd) {
    static const std::string chunk = [] {
        std::string line = "Status  00 Ready\r\n";
        std::string bytes;
        while (bytes.size() < 65536)
            bytes += line;
        return bytes;
    }();
    for (;;) {
        ssize_t count = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

// A reply as the fault has it go out. False when the connection ends.
bool answer(Connection &connection, const std::string &reply, const Fault &fault) {
    switch (fault.mode) {
    case Mode::Silent:
        return true;
    case Mode::Flood:
        connection.flooding = true;
        return true;
    case Mode::CloseMidReply:
        if (reply.empty())
            return true;
        sendAll(connection.fd, reply.substr(0, reply.size() / 2));
        return false;
    case Mode::Trickle:
        // Nothing else is served meanwhile: a printer busy with one slow line.
        for (char byte : reply) {
            std::this_thread::sleep_for(std::chrono::milliseconds(fault.value));
            if (!sendAll(connection.fd, std::string(1, byte)))
                return false;
        }
        return true;
    default:
        return sendAll(connection.fd, reply);
    }
}

// Reads all that is there now. False when the connection ends.
bool serve(Connection &connection, std::ofstream *log, const Fault &fault) {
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
        bool resetNow = false;
        if (fault.mode == Mode::ResetAfter) {
            const std::size_t left = static_cast<std::size_t>(fault.value) - connection.received;
            resetNow = received.size() >= left;
            received = received.substr(0, left);
        }
        connection.received += received.size();
        if (log) {
            log->write(received.data(), static_cast<std::streamsize>(received.size()));
            log->flush();
        }
        const std::string reply = connection.session->receive(received);
        if (resetNow) {
            resetOnClose(connection.fd);
            return false;
        }
        if (!answer(connection, reply, fault))
            return false;
    }
}

// What the connection is watched for: a printer that stops reading only notices the peer's end.
short watchedEvents(const Connection &connection, const Fault &fault) {
    short events = fault.mode == Mode::StopReading ? POLLRDHUP : POLLIN;
    if (connection.flooding)
        events |= POLLOUT;
    return events;
}

// False when the connection ends.
bool serveReady(Connection &connection, short revents, std::ofstream *log, const Fault &fault) {
    if (connection.flooding && (revents & POLLOUT) && !floodSome(connection.fd))
        return false;
    if (fault.mode == Mode::StopReading) {
        // The peer has ended its side: what it sent is read now, as a printer that resumes.
        if (!(revents & (POLLRDHUP | POLLHUP | POLLERR)))
            return true;
        serve(connection, log, Fault{});
        return false;
    }
    if (revents & (POLLIN | POLLHUP | POLLERR))
        return serve(connection, log, fault);
    return true;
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
    if (options.fault.mode == Mode::StopReading) {
        // A small window, taken over by every connection, so a peer that sends much finds the
        // printer full soon.
        int size = 4096;
        ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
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
            watched.push_back({connection.fd, watchedEvents(connection, options.fault), 0});
        watched.push_back({listener, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;
        std::size_t index = 0;
        for (auto it = connections.begin(); it != connections.end(); ++index) {
            if (watched[index].revents == 0 ||
                serveReady(*it, watched[index].revents, options.logPath.empty() ? nullptr : &log,
                           options.fault)) {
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
                if (options.fault.mode == Mode::CloseAtAccept) {
                    ::close(fd);
                    continue;
                }
                connections.push_back({fd, printer.openSession()});
            }
        }
    }
}

} // namespace vprinter
