// Turns a port's target into an open connection, with the timing the environment sets now.
#pragma once

#include "connection/Connection.h"
#include "connection/PortTarget.h"
#include "transport/DeviceTransport.h"

#include <memory>

namespace pelcom {

// Null when the target cannot be opened. With LineSetup::Serial a serial device (a terminal on
// Linux, a communications device on Windows) is set to raw 8N1; a device that is none (a file,
// FIFO or pipe named in the environment) is written as it is.
std::unique_ptr<Connection> openTarget(const Target &target, LineSetup lineSetup);

} // namespace pelcom
