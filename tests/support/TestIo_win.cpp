// Windows keeps only the low 32 bits of a handle significant (so that 32- and 64-bit programs can
// share them), so a SOCKET fits the int that the shared helpers pass around.
#include "TestIo.h"
#include "TestIoOs.h"

#include <winsock2.h>

#include <windows.h>

#include <iphlpapi.h>
#include <ws2tcpip.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace pelcom_test {
namespace {

// Winsock has to be started before any socket call; as a namespace-scope constant this runs during
// the program's start-up, ahead of the tests.
const bool winsockStarted = [] {
    WSADATA data{};
    return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
}();

// A negative handle becomes INVALID_SOCKET, so Winsock calls given it fail with an error. The step
// through unsigned widens the 32 bits with zeros.
SOCKET asSocket(int handle) {
    return handle < 0 ? INVALID_SOCKET : static_cast<SOCKET>(static_cast<unsigned>(handle));
}

// The reverse of asSocket: INVALID_SOCKET becomes the -1 that the shared code takes for none.
int asHandle(SOCKET socket) {
    return socket == INVALID_SOCKET ? -1 : static_cast<int>(socket);
}

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

namespace os {

// An ended stream also counts as readable, as does a listener with a connection waiting. Windows
// ignores select's first argument, so it is 0.
bool waitReadable(int handle, int timeoutMs) {
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(asSocket(handle), &ready);
    // Splits the time into seconds and microseconds: 2500 ms becomes 2 s and 500000 µs.
    timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    return ::select(0, &ready, nullptr, nullptr, &wait) > 0;
}

long readSome(int handle, char *buffer, std::size_t size) {
    int n = ::recv(asSocket(handle), buffer, static_cast<int>(size), 0);
    if (n == SOCKET_ERROR) {
        // Fetched right after the failed call, before another Winsock call can replace it.
        int error = ::WSAGetLastError();
        return error == WSAEWOULDBLOCK || error == WSAEINTR ? kTryAgain : -1;
    }
    return n;
}

// May write less than size; the caller, writeAll, goes on with the rest. Only an interrupted call
// is repeated here.
long writeSome(int handle, const char *bytes, std::size_t size) {
    for (;;) {
        int n = ::send(asSocket(handle), bytes, static_cast<int>(size), 0);
        if (n == SOCKET_ERROR && ::WSAGetLastError() == WSAEINTR)
            continue;
        return n == SOCKET_ERROR ? -1 : n;
    }
}

int boundLoopbackSocket(int port) {
    SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = loopback(port);
    // A failed start of Winsock is reported here, by the same exception as a failed bind.
    if (!winsockStarted || socket == INVALID_SOCKET ||
        ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a loopback socket");
    return asHandle(socket);
}

int localPort(int socket) {
    sockaddr_in address{};
    int length = sizeof address;
    ::getsockname(asSocket(socket), reinterpret_cast<sockaddr *>(&address), &length);
    return ::ntohs(address.sin_port);
}

void startListening(int socket) {
    if (::listen(asSocket(socket), 4) != 0)
        throw std::runtime_error("cannot listen on loopback");
}

int acceptWithin(int listener, int timeoutMs) {
    // Waiting first bounds the time, as accept by itself has no time-out and would block.
    if (!waitReadable(listener, timeoutMs))
        return -1;
    return asHandle(::accept(asSocket(listener), nullptr, nullptr));
}

int connectLoopback(int port) {
    SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = loopback(port);
    if (socket != INVALID_SOCKET &&
        ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::closesocket(socket);
        return -1;
    }
    return asHandle(socket);
}

// A SOCKET is not a C runtime descriptor, so it needs closesocket and not close.
void closeHandle(int handle) {
    ::closesocket(asSocket(handle));
}

} // namespace os

bool setReceiveBuffer(int socket, int bytes) {
    // Winsock declares the option value as a char pointer, hence the cast.
    return ::setsockopt(asSocket(socket), SOL_SOCKET, SO_RCVBUF,
                        reinterpret_cast<const char *>(&bytes), sizeof bytes) == 0;
}

bool endSending(int socket) {
    return ::shutdown(asSocket(socket), SD_SEND) == 0;
}

unsigned remotePort(int socket) {
    sockaddr_in address{};
    int size = sizeof address;
    if (::getpeername(asSocket(socket), reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return 0;
    return ::ntohs(address.sin_port);
}

// Searches the system's IPv4 connection table for a row with both loopback addresses, both ports
// and the state. A table that cannot be read gives false.
bool inCloseWait(unsigned localPort, unsigned remotePort) {
    ULONG size = 0;
    std::vector<char> buffer;
    // Preset so that the loop runs at least once.
    DWORD status = ERROR_INSUFFICIENT_BUFFER;
    while (status == ERROR_INSUFFICIENT_BUFFER) {
        // GetTcpTable leaves the size it needs in size when the buffer is too small. The next
        // round adds room for one more MIB_TCPTABLE, as the table can grow between the calls.
        buffer.resize(size + sizeof(MIB_TCPTABLE));
        size = static_cast<ULONG>(buffer.size());
        status = ::GetTcpTable(reinterpret_cast<MIB_TCPTABLE *>(buffer.data()), &size, FALSE);
    }
    if (status != NO_ERROR)
        return false;
    const auto *table = reinterpret_cast<const MIB_TCPTABLE *>(buffer.data());
    // The rows run on past the declared end of the array, into the rest of the buffer, so
    // dwNumEntries is the only bound.
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const MIB_TCPROW &row = table->table[i];
        // The table keeps addresses and ports in network byte order, the port in the low 16 bits
        // of a DWORD. Port 9100, hex 238C, is therefore read as 8C23 until ntohs swaps it.
        if (row.dwLocalAddr == ::htonl(INADDR_LOOPBACK) &&
            row.dwRemoteAddr == ::htonl(INADDR_LOOPBACK) &&
            ::ntohs(static_cast<u_short>(row.dwLocalPort)) == localPort &&
            ::ntohs(static_cast<u_short>(row.dwRemotePort)) == remotePort &&
            row.dwState == MIB_TCP_STATE_CLOSE_WAIT)
            return true;
    }
    return false;
}

// The C runtime's copy of the environment is the one the library's getenv reads; _putenv_s
// updates the system's too.
void setEnvironment(const std::string &name, const std::string &value) {
    ::_putenv_s(name.c_str(), value.c_str());
}

void unsetEnvironment(const std::string &name) {
    ::_putenv_s(name.c_str(), "");
}

int processId() {
    return static_cast<int>(::GetCurrentProcessId());
}

} // namespace pelcom_test
