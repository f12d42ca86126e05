// Bounded reads and a loopback listener for tests that play the printer's side. The system's
// half is in TestIo_linux.cpp and TestIo_win.cpp; a handle is a descriptor on Linux (a socket,
// a pipe, a terminal) and a socket on Windows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelcom_test {

// What arrived within timeoutMs, stopping once count bytes are there or the peer closed.
std::string readExactly(int fd, std::size_t count, int timeoutMs = 2000);

// Everything until the peer closes; stops at timeoutMs regardless.
std::string readUntilClosed(int fd, int timeoutMs = 2000);

// What arrived until it holds `wanted`, the peer closed or timeoutMs passed.
std::string readUntilContains(int fd, std::string_view wanted, int timeoutMs = 2000);

// False once the peer is gone; a socket's broken connection never raises a signal.
bool writeAll(int fd, std::string_view bytes);

// A connected socket to 127.0.0.1 at the port, or -1.
int connectToLoopback(const std::string &port);

// A port on 127.0.0.1 where nothing listens: bound once by us, then released.
std::string closedLoopbackPort();

bool setReceiveBuffer(int socket, int bytes);

// Sends the socket's end of stream and keeps it open for reading, as a printer that is done
// talking but has not hung up.
bool endSending(int socket);

// The port the other end of a loopback connection sends from.
unsigned remotePort(int socket);

// Whether the system holds the loopback connection from localPort to remotePort in CLOSE_WAIT:
// that side has received its peer's end of stream and not yet closed. Both ports, because other
// connections share a port number with it (the system reuses a local port towards other peers).
bool inCloseWait(unsigned localPort, unsigned remotePort);

// The process environment, which the library reads.
void setEnvironment(const std::string &name, const std::string &value);
void unsetEnvironment(const std::string &name);

int processId();

class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    std::string port() const { return port_; }
    // Takes the next connection waiting in the backlog; false when none comes in time.
    bool accept(int timeoutMs = 2000);
    int connection() const { return connection_; }
    void hangUp();

  private:
    int listener_ = -1;
    int connection_ = -1;
    std::string port_;
};

} // namespace pelcom_test
