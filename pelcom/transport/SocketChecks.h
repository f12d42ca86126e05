// What the shared TCP code needs of each system's sockets, and what both systems do alike with
// them. PELCOM_SOCKET_API names this system's SocketApi header.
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

using AddressList = std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)>;

// This system's side. The host's addresses from the resolver (numeric ones used as they are), or
// none with why in reason.
AddressList resolveTcp(const std::string &host, const std::string &port, std::string &reason);
// A connected stream to one resolved address, or null with the system's error.
std::unique_ptr<ByteStream> connectOne(const addrinfo &address, const Deadline &deadline,
                                       int &error);

} // namespace pelcom
