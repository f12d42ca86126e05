// Printers reached through a device path: a USB printer, a parallel port, a serial line, and in
// their place a FIFO or named pipe, or a file.
#pragma once

#include "system/Timing.h"
#include "transport/ByteStream.h"

#include <memory>
#include <string>

namespace pelcom {

enum class LineSetup { None, Serial };

// Null when the path cannot be opened (for a FIFO or pipe also when nothing reads it), or when a
// serial line refuses its set-up, which is reported on standard error. A FIFO or pipe is opened
// for writing only and a file is appended to. With LineSetup::Serial a serial device (a terminal
// on Linux, a communications device on Windows, there with the time-outs of timing) is set to raw
// 8N1 at 9600 baud; a device that is none is written as it is.
std::unique_ptr<ByteStream> openDevice(const std::string &path, LineSetup lineSetup,
                                       const Timing &timing);

} // namespace pelcom
