#include "server/Server.h"

#include "drawing/LabelFiles.h"
#include "drawing/LabelRenderer.h"
#include "protocol/VirtualPrinter.h"
#include "server/Fleet.h"

#include <QDir>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace vprinter {
namespace {

using Clock = std::chrono::steady_clock;
using Mode = Fault::Mode;

// A burst of clicks in the window opens many connections at once; none may be refused.
constexpr int kListenBacklog = SOMAXCONN;
// A peer that reads nothing of a reply for this long is given up, as a printer would.
constexpr auto kStallLimit = std::chrono::milliseconds(5000);

// A listening socket, or -1 with errno set.
int listenOn(uint32_t address, int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(static_cast<uint16_t>(port));
    socketAddress.sin_addr.s_addr = htonl(address);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&socketAddress), sizeof socketAddress) != 0 ||
        ::listen(fd, kListenBacklog) != 0) {
        const int reason = errno;
        ::close(fd);
        errno = reason;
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

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

// One printer of the process, with what it writes to and where it listens.
struct Printer {
    PrinterOptions options;
    std::unique_ptr<LabelFiles> files;
    std::unique_ptr<VirtualPrinter> printer;
    int listener = -1;
    int log = -1;
    // A connection trickles a reply: the printer serves nothing else meanwhile, as one busy
    // with a slow line. Other printers go on.
    bool busy = false;
};

struct Connection {
    int fd = -1;
    Printer *printer = nullptr;
    std::unique_ptr<VirtualPrinter::Session> session;
    std::size_t received = 0;
    bool flooding = false;
    // A printer that stopped reading and saw the peer end its side reads all of it from then on.
    bool resumed = false;
    // The reply still to go; nothing more is read meanwhile, so a peer that does not read holds
    // at most one reply here.
    std::string output;
    std::size_t outputAt = 0;
    bool trickling = false;
    bool closeWhenSent = false;
    Clock::time_point nextByteAt{};
    Clock::time_point giveUpAt{};

    const Fault &fault() const {
        static const Fault none;
        return resumed ? none : printer->options.fault;
    }
    bool sending() const { return outputAt < output.size() || closeWhenSent; }
};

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

// Sends what the socket takes now, a trickle's byte only when it is due. False when the
// connection ends: the peer has gone, read nothing for too long, or the fault closes after it.
bool flush(Connection &connection) {
    while (connection.outputAt < connection.output.size()) {
        const auto now = Clock::now();
        if (connection.trickling && now < connection.nextByteAt)
            return true;
        const std::size_t size =
            connection.trickling ? 1 : connection.output.size() - connection.outputAt;
        ssize_t count = ::send(connection.fd, connection.output.data() + connection.outputAt, size,
                               MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return now < connection.giveUpAt;
        if (count <= 0)
            return false;
        connection.outputAt += static_cast<std::size_t>(count);
        if (connection.trickling) {
            connection.nextByteAt = now + std::chrono::milliseconds(connection.fault().value);
            connection.giveUpAt = connection.nextByteAt + kStallLimit;
        } else {
            connection.giveUpAt = now + kStallLimit;
        }
    }
    connection.output.clear();
    connection.outputAt = 0;
    if (connection.trickling) {
        connection.trickling = false;
        connection.printer->busy = false;
    }
    return !connection.closeWhenSent;
}

void queue(Connection &connection, std::string bytes) {
    connection.output = std::move(bytes);
    connection.outputAt = 0;
    connection.giveUpAt = Clock::now() + kStallLimit;
}

// A reply as the fault has it go out. False when the connection ends.
bool answer(Connection &connection, const std::string &reply) {
    const Fault &fault = connection.fault();
    switch (fault.mode) {
    case Mode::Silent:
        return true;
    case Mode::Flood:
        connection.flooding = true;
        return true;
    case Mode::CloseMidReply:
        if (reply.empty())
            return true;
        queue(connection, reply.substr(0, reply.size() / 2));
        connection.closeWhenSent = true;
        return flush(connection);
    case Mode::Trickle:
        if (reply.empty())
            return true;
        queue(connection, reply);
        connection.trickling = true;
        connection.printer->busy = true;
        connection.nextByteAt = Clock::now() + std::chrono::milliseconds(fault.value);
        connection.giveUpAt = connection.nextByteAt + kStallLimit;
        return true;
    default:
        if (reply.empty())
            return true;
        queue(connection, reply);
        return flush(connection);
    }
}

// Reads all that is there now, or until a reply has to wait for the peer. False when the
// connection ends.
bool serve(Connection &connection) {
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
        const Fault &fault = connection.fault();
        bool resetNow = false;
        if (fault.mode == Mode::ResetAfter) {
            const std::size_t left = static_cast<std::size_t>(fault.value) - connection.received;
            resetNow = received.size() >= left;
            received = received.substr(0, left);
        }
        connection.received += received.size();
        if (connection.printer->log >= 0)
            writeAll(connection.printer->log, received);
        const std::string reply = connection.session->receive(received);
        if (resetNow) {
            resetOnClose(connection.fd);
            return false;
        }
        if (!answer(connection, reply))
            return false;
        if (connection.sending())
            return true;
    }
}

// What the connection is watched for: a printer that stops reading only notices the peer's end;
// one with a reply to go, only the room to send it. 0: not watched now.
short watchedEvents(const Connection &connection) {
    if (connection.sending())
        return connection.trickling && Clock::now() < connection.nextByteAt ? 0 : POLLOUT;
    if (connection.printer->busy)
        return 0;
    short events = connection.fault().mode == Mode::StopReading ? POLLRDHUP : POLLIN;
    if (connection.flooding)
        events |= POLLOUT;
    return events;
}

// When the loop must wake for this connection although nothing happens on its socket.
std::optional<Clock::time_point> wakeTime(const Connection &connection) {
    if (!connection.sending())
        return std::nullopt;
    if (connection.trickling && Clock::now() < connection.nextByteAt)
        return connection.nextByteAt;
    return connection.giveUpAt;
}

// False when the connection ends.
bool serveReady(Connection &connection, short revents) {
    if (connection.sending())
        return flush(connection);
    if (connection.printer->busy)
        return true;
    if (connection.flooding && (revents & POLLOUT) && !floodSome(connection.fd))
        return false;
    if (connection.fault().mode == Mode::StopReading) {
        // The peer has ended its side: what it sent is read now, as a printer that resumes.
        if (!(revents & (POLLRDHUP | POLLHUP | POLLERR)))
            return true;
        connection.resumed = true;
        return serve(connection);
    }
    if (revents & (POLLIN | POLLHUP | POLLERR))
        return serve(connection);
    return true;
}

Warn warnerFor(const std::string &name) {
    return [name](const std::string &text) {
        std::fprintf(stderr, "vprinter: warning: %s%s\n", name.c_str(), text.c_str());
        std::fflush(stderr);
    };
}

// A fleet's listeners and logs may pass the soft limit of open files, never the hard one.
void allowAllOpenFiles() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Opens what the printer writes to and takes its address. False, with the reason on standard
// error, when it cannot.
bool start(Printer &slot, int port, bool inFleet) {
    const PrinterOptions &options = slot.options;
    if (!options.logPath.empty()) {
        slot.log = ::open(options.logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (slot.log < 0) {
            std::fprintf(stderr, "vprinter: cannot open log %s: %s\n", options.logPath.c_str(),
                         std::strerror(errno));
            return false;
        }
    }
    if (!options.labelsDirectory.empty()) {
        if (!QDir().mkpath(QString::fromStdString(options.labelsDirectory))) {
            std::fprintf(stderr, "vprinter: cannot create %s\n", options.labelsDirectory.c_str());
            return false;
        }
        slot.files = std::make_unique<LabelFiles>(options.labelsDirectory);
    }
    uint32_t address = 0;
    parseIpv4(options.identity.address, address);
    slot.listener = listenOn(address, port);
    if (slot.listener < 0) {
        std::fprintf(stderr, "vprinter: cannot listen on %s:%d: %s\n",
                     options.identity.address.c_str(), port, std::strerror(errno));
        return false;
    }
    if (options.fault.mode == Mode::StopReading) {
        // A small window, taken over by every connection, so a peer that sends much finds the
        // printer full soon.
        int size = 4096;
        ::setsockopt(slot.listener, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    const Warn warn = warnerFor(inFleet ? options.identity.serial + ": " : "");
    LabelFiles *files = slot.files.get();
    auto output = [files, warn](const Label &label, int count) {
        QImage picture = renderLabel(label, warn);
        if (files)
            files->write(picture, count, warn);
    };
    slot.printer = std::make_unique<VirtualPrinter>(options.identity, warn, output);
    slot.printer->setFactorySetup(options.factory);
    slot.printer->setPort(boundPort(slot.listener));
    return true;
}

void acceptAll(Printer &slot, std::list<Connection> &connections) {
    for (;;) {
        int fd = ::accept4(slot.listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (slot.options.fault.mode == Mode::CloseAtAccept) {
            ::close(fd);
            continue;
        }
        Connection &connection = connections.emplace_back();
        connection.fd = fd;
        connection.printer = &slot;
        connection.session = slot.printer->openSession();
    }
}

// Milliseconds until the time, rounded up, so the loop never wakes just before it.
int millisecondsUntil(Clock::time_point time) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(time - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60000));
}

} // namespace

int runServer(const Options &options) {
    const bool inFleet = options.fleet > 0;
    if (inFleet)
        allowAllOpenFiles();
    std::vector<std::unique_ptr<Printer>> printers;
    for (const PrinterOptions &printerOptions : options.printers) {
        printers.push_back(std::make_unique<Printer>());
        printers.back()->options = printerOptions;
        if (!start(*printers.back(), options.port, inFleet))
            return 1;
    }
    for (const auto &slot : printers) {
        const std::string &address = slot->options.identity.address;
        const int port = boundPort(slot->listener);
        if (inFleet)
            std::printf("vprinter listening on %s:%d serial %s\n", address.c_str(), port,
                        slot->options.identity.serial.c_str());
        else
            std::printf("vprinter listening on %s:%d\n", address.c_str(), port);
    }
    if (inFleet)
        std::printf("vprinter fleet ready %zu\n", printers.size());
    std::fflush(stdout);

    // Oldest connection first, so bytes that arrived earlier are handled earlier.
    std::list<Connection> connections;
    std::vector<pollfd> watched;
    for (;;) {
        watched.clear();
        std::optional<Clock::time_point> wake;
        for (const Connection &connection : connections) {
            const short events = watchedEvents(connection);
            // A descriptor of -1 is skipped, so a connection that waits hears nothing, not even
            // its peer's hang-up, until its turn.
            watched.push_back({events ? connection.fd : -1, events, 0});
            if (auto time = wakeTime(connection))
                wake = wake ? std::min(*wake, *time) : *time;
        }
        const std::size_t listenersAt = watched.size();
        for (const auto &slot : printers)
            watched.push_back({slot->busy ? -1 : slot->listener, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), wake ? millisecondsUntil(*wake) : -1) < 0)
            continue;
        std::size_t index = 0;
        for (auto it = connections.begin(); it != connections.end(); ++index) {
            // One with a reply to go is looked at on every turn: its time may have come.
            if ((watched[index].revents == 0 && !it->sending()) ||
                serveReady(*it, watched[index].revents)) {
                ++it;
                continue;
            }
            if (it->trickling)
                it->printer->busy = false;
            it->session->end();
            ::close(it->fd);
            it = connections.erase(it);
        }
        for (std::size_t i = 0; i < printers.size(); ++i)
            if (watched[listenersAt + i].revents & POLLIN)
                acceptAll(*printers[i], connections);
    }
}

} // namespace vprinter
