#include "transport/SocketChecks.h"

namespace pelcom {

int pendingSocketError(Socket socket) {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&error), &length) != 0)
        return lastSocketError();
    return error;
}

} // namespace pelcom
