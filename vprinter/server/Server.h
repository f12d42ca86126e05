// The loopback TCP side of the virtual printer.
#pragma once

#include "server/Options.h"

namespace vprinter {

// Listens with every printer of the options (one on 127.0.0.1, or a fleet on its addresses),
// announces them on standard output, then serves their connections, all in one thread, until the
// process is stopped. Returns only when it cannot start (1).
int runServer(const Options &options);

} // namespace vprinter
