// The serial ports the kernel lists, read from a sysfs tty class folder.
#pragma once

#include "PlatformServices.h"

#include <filesystem>

// The ports of the tty class folder (/sys/class/tty) that stand for hardware, lowest COM number
// first, each with its device under /dev.
QList<SerialPort> serialPortsListedIn(const std::filesystem::path &ttyClass);
