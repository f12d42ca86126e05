#include "CurrentConnection.h"

#include "PrinterResolution.h"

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
    if (connection == nullptr)
        return false;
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

void closeConnection() {
    current().reset();
}

} // namespace pelcom
