// The loopback TCP side of the virtual printer.
#pragma once

#include "server/Options.h"

namespace vprinter {

// Listens on 127.0.0.1, announces the port on standard output, then serves one connection
// after another until the process is stopped. Returns only when it cannot start (1).
int runServer(const Options &options);

} // namespace vprinter
