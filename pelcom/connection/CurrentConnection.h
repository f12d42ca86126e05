// The library's one current connection. Entry points that put something on the wire (text,
// barcodes, images) write through writeToPrinter and need nothing else from here.
#pragma once

#include "connection/Connection.h"

#include <memory>
#include <string_view>

namespace pelcom {

// False when no connection is open or the write did not finish in time.
bool writeToPrinter(std::string_view bytes);

// Null when no connection is open.
Connection *currentConnection();

// Makes the connection current; an open one must have been closed first so that a port is
// never held twice. False (and nothing current) for a null connection.
bool adoptConnection(std::unique_ptr<Connection> connection);

// False when the printer did not take everything written: it reset the connection, or took
// nothing for a write time-out. errno then tells which (ECONNRESET, ETIMEDOUT).
bool closeConnection();

} // namespace pelcom
