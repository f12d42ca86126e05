// One naming rule between Linux serial devices and the "COMn" names the window lists and the
// printer library opens. The number follows from the device's own name, never from the order
// of discovery, so a port keeps its name when other devices come and go:
//   /dev/ttyS<k>   -> COM<k+1>       (built-in UARTs: ttyS0 is COM1)
//   /dev/ttyUSB<k> -> COM<k+101>     (USB serial adapters)
//   /dev/ttyACM<k> -> COM<k+201>     (USB modem-class devices)
//   /dev/ttyAMA<k> -> COM<k+301>     (SoC UARTs)
#pragma once

#include <optional>
#include <string>

namespace serial_names {

// "COM3" -> "/dev/ttyS2"; nullopt when the text is not exactly "COM" and a number the rule maps.
std::optional<std::string> deviceForComName(const std::string &comName);

// "ttyUSB0" or "/dev/ttyUSB0" -> "COM101"; nullopt for devices outside the rule.
std::optional<std::string> comNameForDevice(const std::string &device);

} // namespace serial_names
