/*
 * Keeps the one open connection in a function-local static, which is empty until adoptConnection
 * fills it and again after closeConnection. Writes fail with ENOTCONN while it is empty.
 */
#include "connection/CurrentConnection.h"

#include "connection/PrinterResolution.h"

#include <cerrno>

namespace pelcom {
namespace {

// The library is called from one thread: the window's.
std::unique_ptr<Connection> &current() {
    static std::unique_ptr<Connection> connection;
    return connection;
}

} // namespace

bool writeToPrinter(std::string_view bytes) {
    Connection *connection = currentConnection();
    if (connection == nullptr) {
        errno = ENOTCONN;
        return false;
    }
    noteWrite();
    return connection->write(bytes);
}

Connection *currentConnection() {
    return current().get();
}

bool adoptConnection(std::unique_ptr<Connection> connection) {
    current() = std::move(connection);
    return current() != nullptr;
}

bool closeConnection() {
    bool delivered = current() == nullptr || current()->finish();
    // Destroying the connection may change errno, so the reason finish left is saved across it.
    int error = errno;
    current().reset();
    errno = error;
    return delivered;
}

} // namespace pelcom
