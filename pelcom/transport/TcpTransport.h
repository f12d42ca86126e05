// Connecting to a network printer.
#pragma once

#include "transport/ByteStream.h"

#include <memory>
#include <string>

namespace pelcom {

// A connected socket, or null when the port text is not a number from 1 to 65535, the host is
// empty or the unspecified address, or no address answers within timeoutMs, which is reported on
// standard error. Numeric addresses are used as they are; names go through the system resolver.
std::unique_ptr<ByteStream> connectTcp(const std::string &host, const std::string &port,
                                       int timeoutMs);

} // namespace pelcom
