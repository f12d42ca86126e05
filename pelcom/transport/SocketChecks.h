// What both systems do alike with sockets. PELCOM_SOCKET_API names this system's SocketApi header.
#pragma once

#include PELCOM_SOCKET_API

#include "system/Deadline.h"
#include "transport/ByteStream.h"

#include <memory>
#include <string>

namespace pelcom {

// The error the socket holds (a failed connect, a reset), 0 for none; the system's error when it
// cannot say.
int pendingSocketError(Socket socket);

// A connected stream to one resolved address, or null with the system's error.
using ConnectOne = std::unique_ptr<ByteStream> (*)(const addrinfo &address,
                                                   const Deadline &deadline, int &error);

// The first of the addresses that connects before the deadline, the unspecified address (0.0.0.0,
// ::, which the system would take as this very machine) passed over. Null when none does, with
// why in reason.
std::unique_ptr<ByteStream> connectFirst(const addrinfo *addresses, const Deadline &deadline,
                                         ConnectOne connectOne, std::string &reason);

} // namespace pelcom
