/*
 * Gives the tests reads that end by a deadline, complete writes and a loopback server, all on int
 * handles whose system calls are left to the os functions. The three public readers share readInto
 * and differ in the byte count they ask of it. LoopbackServer owns its listener and at most one
 * accepted connection at a time.
 */
#include "TestIo.h"

#include "TestIoOs.h"

#include <algorithm>
#include <chrono>

namespace pelcom_test {
namespace {

using Clock = std::chrono::steady_clock;

// Stops at zero, because a negative time-out would make poll wait forever.
int remainingMs(Clock::time_point end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads until count bytes (or the peer closed, or time ran out); returns whether it closed.
bool readInto(std::string &received, int fd, std::size_t count, int timeoutMs) {
    // The deadline is fixed once, so many small arrivals cannot stretch the total wait.
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (received.size() < count) {
        if (!os::waitReadable(fd, remainingMs(end)))
            return false;
        char buffer[4096];
        // Never takes more than was asked for, leaving later bytes in the stream: a count of 5000
        // is read as at most 4096, then the rest.
        std::size_t want = std::min(sizeof buffer, count - received.size());
        long n = os::readSome(fd, buffer, want);
        if (n == os::kTryAgain)
            continue;
        // An error counts as closed, like the end of the stream.
        if (n <= 0)
            return true;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    return false;
}

} // namespace

std::string readExactly(int fd, std::size_t count, int timeoutMs) {
    std::string received;
    readInto(received, fd, count, timeoutMs);
    return received;
}

std::string readUntilClosed(int fd, int timeoutMs) {
    std::string received;
    // npos is a count that is never reached, so only closing or the deadline ends the read.
    readInto(received, fd, std::string::npos, timeoutMs);
    return received;
}

std::string readUntilContains(int fd, std::string_view wanted, int timeoutMs) {
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string received;
    // Asking for one byte more than is held leaves whatever follows the wanted text unread. A
    // time-out adds nothing and returns false, hence the separate look at the clock.
    while (received.find(wanted) == std::string::npos) {
        // One byte at a time is plenty for replies of a few hundred bytes.
        if (readInto(received, fd, received.size() + 1, remainingMs(end)) || Clock::now() >= end)
            break;
    }
    return received;
}

int connectToLoopback(const std::string &port) {
    return os::connectLoopback(std::stoi(port));
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        long n = os::writeSome(fd, bytes.data(), bytes.size());
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Bound but never put to listening, so the port is known to have been free.
std::string closedLoopbackPort() {
    int socket = os::boundLoopbackSocket(0);
    std::string port = std::to_string(os::localPort(socket));
    os::closeHandle(socket);
    return port;
}

// The port is read from listener_, which therefore has to stay declared before port_.
LoopbackServer::LoopbackServer()
    : listener_(os::boundLoopbackSocket(0)), port_(std::to_string(os::localPort(listener_))) {
    os::startListening(listener_);
}

LoopbackServer::~LoopbackServer() {
    if (connection_ >= 0)
        os::closeHandle(connection_);
    os::closeHandle(listener_);
}

void LoopbackServer::hangUp() {
    os::closeHandle(connection_);
    connection_ = -1;
}

bool LoopbackServer::accept(int timeoutMs) {
    int next = os::acceptWithin(listener_, timeoutMs);
    if (next < 0)
        return false;
    // The earlier connection is closed only once a new one has arrived; after a time-out it stays
    // usable.
    if (connection_ >= 0)
        os::closeHandle(connection_);
    connection_ = next;
    return true;
}

} // namespace pelcom_test
