// Printers reached through a device path: COM and LPT ports, a USB printer's interface, and in
// their place a named pipe or a file.
#pragma once

#include "ByteStream.h"
#include "OpenTarget.h"

#include <memory>
#include <string>

namespace pelcom {

// Null when the path cannot be opened (for a pipe also when no server waits on it), or when a
// COM port refuses the serial line set-up, which is reported on standard error. A pipe is opened
// for writing only and a file is appended to; with LineSetup::Serial a communications device is
// set to 8N1 at 9600 baud, with the time-outs of timing.
std::unique_ptr<ByteStream> openDevice(const std::string &path, LineSetup lineSetup,
                                       const Timing &timing);

} // namespace pelcom
