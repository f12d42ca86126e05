/*
 * Maps port keys to Linux device files. USB is looked up in the directory at each call, the
 * parallel ports have fixed paths counted from zero, and other keys go through the serial naming
 * rule.
 */
#include "connection/PortTarget.h"

#include "SerialPortNames.h"

namespace pelcom {

const char *const kNoUsbDeviceReason = "no printer device in /dev/usb";

bool isDevicePath(std::string_view text) {
    return text.starts_with('/');
}

std::optional<std::string> serialDeviceForName(const std::string &comName) {
    return serial_names::deviceForComName(comName);
}

std::optional<std::string> defaultDevice(const std::string &portKey) {
    if (portKey == "USB")
        return lowestNumberedDevice("/dev/usb", "lp");
    if (portKey == "LPT1")
        return "/dev/lp0";
    if (portKey == "LPT2")
        return "/dev/lp1";
    return serialDeviceForName(portKey);
}

} // namespace pelcom
