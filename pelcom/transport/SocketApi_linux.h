// The system's sockets as the shared socket checks name them.
#pragma once

#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace pelcom {

using Socket = int;
inline constexpr int kSocketTimedOut = ETIMEDOUT;

inline int lastSocketError() {
    return errno;
}

} // namespace pelcom
