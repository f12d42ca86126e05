// What both systems ask of a socket alike. PELCOM_SOCKET_API names this system's SocketApi header.
#pragma once

#include PELCOM_SOCKET_API

namespace pelcom {

// 0.0.0.0 or ::, which the system would take as this very machine.
bool isUnspecified(const sockaddr *address);

// The error the socket holds (a failed connect, a reset), 0 for none; the system's error when it
// cannot say.
int pendingSocketError(Socket socket);

} // namespace pelcom
