// Winsock as the shared socket checks name it.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

namespace pelcom {

using Socket = SOCKET;
inline constexpr int kSocketTimedOut = WSAETIMEDOUT;

inline int lastSocketError() {
    return ::WSAGetLastError();
}

} // namespace pelcom
