// Printers reached through a device file: USB printer class, parallel port, serial line.
#pragma once

#include "UniqueFd_linux.h"

#include <string>

namespace pelcom {

// Opens for reading and writing without blocking, a FIFO for writing only; invalid when the
// file cannot be opened (for a FIFO also when nothing reads it), which is reported on standard
// error.
UniqueFd openDevice(const std::string &path);

bool isFifo(int fd);

// Raw 8N1 at 9600 baud, no flow control, no character translation. False when the device is
// not a terminal or refuses the settings.
bool setUpSerialLine(int fd);

// Standard rates from 300 to 921600 baud; false for any other rate or a refusing device.
bool setSerialSpeed(int fd, int rate);

} // namespace pelcom
