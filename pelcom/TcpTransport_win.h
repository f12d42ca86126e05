// Connecting to a network printer over Winsock.
#pragma once

#include "ByteStream.h"

#include <memory>
#include <string>

namespace pelcom {

// A connected socket, or null when the address is refused, names no printer or does not
// answer within the connect time-out, which is reported on standard error. Numeric addresses are
// used as they are; names go through the system resolver.
std::unique_ptr<ByteStream> connectTcp(const std::string &host, const std::string &port,
                                       int timeoutMs);

} // namespace pelcom
