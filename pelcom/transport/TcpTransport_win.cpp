// The Windows side of connecting to a network printer, over Winsock.
#include "transport/SocketChecks.h"

#include "system/Deadline.h"
#include "system/OpenFailure.h"
#include "system/QueueWatch.h"
#include "system/WinError_win.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <optional>
#include <thread>

namespace pelcom {
namespace {

// Started once for the life of the process: a library cannot know when its caller's last use of
// sockets is, so it never cleans up.
bool winsockStarted() {
    static const bool started = [] {
        WSADATA data{};
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

// Waits up to waitMs until the socket can be read (or has failed), or written to; false on
// time-out. A reset or end of stream shows as readable, and only a failed connect needs the
// failed set: a wait that names one socket twice, read and failed, can bring down Wine 8's
// server when the printer hangs up during it.
bool waitReady(SOCKET socket, bool forWriting, int waitMs) {
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(socket, &ready);
    fd_set failed;
    FD_ZERO(&failed);
    FD_SET(socket, &failed);
    timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
    int result = forWriting ? ::select(0, nullptr, &ready, &failed, &wait)
                            : ::select(0, &ready, nullptr, nullptr, &wait);
    return result > 0;
}

bool lost(int error) {
    errno = error;
    return false;
}

// TCP_INFO_v0, which the cross compiler's headers do not declare. Windows 10 1703 and later
// answer SIO_TCP_INFO; Wine 8 refuses it (WSAEOPNOTSUPP).
constexpr DWORD kSioTcpInfo = 0xD8000027; // _WSAIORW(IOC_VENDOR, 39)
struct TcpInfoV0 {
    int state;
    ULONG mss;
    ULONG64 connectionTimeMs;
    BOOLEAN timestampsEnabled;
    ULONG rttUs;
    ULONG minRttUs;
    ULONG bytesInFlight;
    ULONG cwnd;
    ULONG sndWnd;
    ULONG rcvWnd;
    ULONG rcvBuf;
    ULONG64 bytesOut;
    ULONG64 bytesIn;
    ULONG bytesReordered;
    ULONG bytesRetrans;
    ULONG fastRetrans;
    ULONG dupAcksIn;
    ULONG timeoutEpisodes;
    UCHAR synRetrans;
};

// Bytes sent and not yet acknowledged by the printer's system; nothing when the system does not
// say, or no longer does because the connection is gone.
std::optional<int> unacknowledgedBytes(SOCKET socket) {
    DWORD version = 0;
    TcpInfoV0 info{};
    DWORD returned = 0;
    if (::WSAIoctl(socket, kSioTcpInfo, &version, sizeof version, &info, sizeof info, &returned,
                   nullptr, nullptr) != 0 ||
        returned < offsetof(TcpInfoV0, cwnd))
        return std::nullopt;
    return static_cast<int>(std::min<ULONG>(info.bytesInFlight, 1 << 30));
}

// A send of nothing puts nothing on the wire but fails once the system has seen a reset. Under
// Wine it is the only sign of one: SO_ERROR stays 0 there, and reads after the printer's end of
// stream keep returning 0.
bool resetSeen(SOCKET socket) {
    if (::send(socket, "", 0, 0) == 0)
        return false;
    int error = ::WSAGetLastError();
    return error != WSAEWOULDBLOCK && error != WSAEINTR;
}

constexpr int kQueuePollMs = 10;

class SocketStream final : public ByteStream {
  public:
    explicit SocketStream(SOCKET socket) : m_socket(socket) {}
    ~SocketStream() override { ::closesocket(m_socket); }
    SocketStream(const SocketStream &) = delete;
    SocketStream &operator=(const SocketStream &) = delete;

    ReadOutcome readWithin(char *buffer, std::size_t size, int waitMs) override {
        if (!waitReady(m_socket, false, waitMs))
            return {};
        int count =
            ::recv(m_socket, buffer, static_cast<int>(std::min<std::size_t>(size, 1 << 30)), 0);
        if (count > 0)
            return {static_cast<std::size_t>(count), false};
        if (count == 0)
            return {0, true, 0};
        int error = ::WSAGetLastError();
        if (error == WSAEWOULDBLOCK || error == WSAEINTR)
            return {};
        return {0, true, error};
    }

    bool writeAll(std::string_view bytes, int timeoutMs) override {
        Deadline deadline(timeoutMs);
        std::size_t written = 0;
        while (written < bytes.size()) {
            if (!waitReady(m_socket, true, deadline.remainingMs())) {
                errno = ETIMEDOUT;
                return false;
            }
            int count =
                ::send(m_socket, bytes.data() + written,
                       static_cast<int>(std::min<std::size_t>(bytes.size() - written, 1 << 30)), 0);
            if (count > 0) {
                written += static_cast<std::size_t>(count);
                // A slow printer that keeps taking data is not stuck, however long the job takes.
                deadline = Deadline(timeoutMs);
                continue;
            }
            int error = ::WSAGetLastError();
            if (error != WSAEWOULDBLOCK && error != WSAEINTR)
                return failedWith(static_cast<unsigned long>(error));
            if (deadline.passed()) {
                errno = ETIMEDOUT;
                return false;
            }
        }
        return true;
    }

    // Stops sending, so the printer sees the end of the stream, and reads away what it still
    // says until it closes: closing with an answer unread would reset the connection, and a
    // reset throws away what the printer had not yet read. The printer's end of stream proves
    // nothing by itself: one that hung up before our bytes arrived answers them with a reset,
    // which only a probe of the socket shows.
    bool finish(const Timing &timing) override {
        if (!everythingAcknowledged(timing))
            return false;
        if (::shutdown(m_socket, SD_SEND) != 0)
            return lost(ECONNRESET);
        Deadline lastWord(timing.replyTimeoutMs);
        std::array<char, 4096> discard;
        while (!lastWord.passed()) {
            ReadOutcome outcome =
                readWithin(discard.data(), discard.size(), lastWord.remainingMs());
            if (outcome.ended)
                return (outcome.error == 0 && !resetAfterTheEnd()) || lost(ECONNRESET);
        }
        return pendingSocketError(m_socket) == 0 || lost(ECONNRESET);
    }

  private:
    // Before our end of stream, while a send can still probe for a reset: where the system counts
    // unacknowledged bytes, waits until the printer's system has acknowledged all, or took
    // nothing for a write time-out. Elsewhere only a reset already seen shows.
    bool everythingAcknowledged(const Timing &timing) {
        if (resetSeen(m_socket))
            return lost(ECONNRESET);
        if (!unacknowledgedBytes(m_socket))
            return true;
        QueueWatch queue([this] { return unacknowledgedBytes(m_socket).value_or(0); },
                         timing.writeTimeoutMs);
        while (queue.queued() > 0) {
            if (queue.stalled().passed())
                return lost(ETIMEDOUT);
            std::this_thread::sleep_for(std::chrono::milliseconds(kQueuePollMs));
            if (resetSeen(m_socket))
                return lost(ECONNRESET);
        }
        return !resetSeen(m_socket) || lost(ECONNRESET);
    }

    // A reset that came after the printer's end of stream can only show in the socket's error or
    // a further read (neither shows it under Wine).
    bool resetAfterTheEnd() {
        if (pendingSocketError(m_socket) != 0)
            return true;
        char probe;
        if (::recv(m_socket, &probe, 1, 0) != SOCKET_ERROR)
            return false;
        int error = ::WSAGetLastError();
        return error != WSAEWOULDBLOCK && error != WSAEINTR;
    }

    SOCKET m_socket;
};

// 0 once connected, else why not. A failed connect shows in the failed set, which the wait for
// writing watches too.
int connectionErrorWithin(SOCKET socket, int waitMs) {
    if (!waitReady(socket, true, waitMs))
        return WSAETIMEDOUT;
    return pendingSocketError(socket);
}

} // namespace

std::unique_ptr<ByteStream> connectOne(const addrinfo &address, const Deadline &deadline,
                                       int &error) {
    SOCKET socket = ::socket(address.ai_family, address.ai_socktype, address.ai_protocol);
    if (socket == INVALID_SOCKET) {
        error = ::WSAGetLastError();
        return nullptr;
    }
    auto stream = std::make_unique<SocketStream>(socket);
    // A program the caller starts later must not hold the printer's connection open.
    ::SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
    u_long nonBlocking = 1;
    if (::ioctlsocket(socket, FIONBIO, &nonBlocking) != 0) {
        error = ::WSAGetLastError();
        return nullptr;
    }
    if (::connect(socket, address.ai_addr, static_cast<int>(address.ai_addrlen)) != 0) {
        error = ::WSAGetLastError();
        if (error == WSAEWOULDBLOCK)
            error = connectionErrorWithin(socket, deadline.remainingMs());
        if (error != 0)
            return nullptr;
    }
    // Commands are small and each should leave at once rather than wait for the next.
    BOOL on = TRUE;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&on), sizeof on);
    return stream;
}

AddressList resolveTcp(const std::string &host, const std::string &port, std::string &reason) {
    if (!winsockStarted()) {
        reason = systemErrorText(WSASYSNOTREADY);
        return AddressList(nullptr, ::freeaddrinfo);
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *found = nullptr;
    if (int status = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); status != 0) {
        reason = systemErrorText(status);
        return AddressList(nullptr, ::freeaddrinfo);
    }
    return AddressList(found, ::freeaddrinfo);
}

} // namespace pelcom
