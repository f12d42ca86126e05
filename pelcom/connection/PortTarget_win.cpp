/*
 * Maps port keys to Windows device paths. USB is answered by asking the setup API for an attached
 * printer's interface, while parallel and serial names are put into the device namespace.
 */
#include "connection/PortTarget.h"

#include <windows.h>

#include <initguid.h>

#include <setupapi.h>

#include <cctype>
#include <charconv>
#include <memory>

namespace pelcom {
namespace {

// The device interface class of USB printers.
DEFINE_GUID(kUsbPrinterInterface, 0x28d78fad, 0x5a12, 0x11d1, 0xae, 0x5b, 0x00, 0x00, 0xf8, 0x03,
            0xa8, 0xc2);

constexpr int kHighestComNumber = 256;

// The cast is needed because isalpha is undefined for negative values, which a plain char can
// hold.
bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The path of the first USB printer's device interface the system lists.
std::optional<std::string> firstUsbPrinter() {
    HDEVINFO devices = ::SetupDiGetClassDevsA(&kUsbPrinterInterface, nullptr, nullptr,
                                              DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (devices == INVALID_HANDLE_VALUE)
        return std::nullopt;
    // Frees the device list on each return below.
    std::unique_ptr<void, decltype(&::SetupDiDestroyDeviceInfoList)> owned(
        devices, ::SetupDiDestroyDeviceInfoList);
    SP_DEVICE_INTERFACE_DATA interface {};
    // The setup API checks this size and fails the call when it is not set.
    interface.cbSize = sizeof interface;
    if (!::SetupDiEnumDeviceInterfaces(devices, nullptr, &kUsbPrinterInterface, 0, &interface))
        return std::nullopt;
    // The first detail call has no buffer and is expected to fail; it only reports how many bytes
    // the path needs.
    DWORD needed = 0;
    ::SetupDiGetDeviceInterfaceDetailA(devices, &interface, nullptr, 0, &needed, nullptr);
    if (needed < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A))
        return std::nullopt;
    // Allocated as the structure it holds, so its alignment is right.
    auto buffer = std::make_unique<SP_DEVICE_INTERFACE_DETAIL_DATA_A[]>(
        needed / sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A) + 1);
    // This is the size of the fixed structure, not of the whole buffer; the API refuses other
    // values.
    buffer[0].cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    if (!::SetupDiGetDeviceInterfaceDetailA(devices, &interface, buffer.get(), needed, nullptr,
                                            nullptr))
        return std::nullopt;
    return std::string(buffer[0].DevicePath);
}

} // namespace

const char *const kNoUsbDeviceReason = "no USB printer attached";

// A device or UNC path (\\.\COM7, \\.\pipe\name, \\server\share\file) or a drive path (C:\out).
bool isDevicePath(std::string_view text) {
    if (text.starts_with("\\\\"))
        return true;
    // The size is tested first so the indexing stays in range. "C:out" is refused because it
    // depends on the drive's current directory.
    return text.size() >= 3 && isLetter(text[0]) && text[1] == ':' &&
           (text[2] == '\\' || text[2] == '/');
}

std::optional<std::string> serialDeviceForName(const std::string &comName) {
    if (!comName.starts_with("COM"))
        return std::nullopt;
    std::string_view digits = std::string_view(comName).substr(3);
    // At most three digits means the number cannot overflow below. A leading zero is refused, so
    // "COM7" passes and "COM07" does not; "COM300" passes here and fails the limit.
    if (digits.empty() || digits.size() > 3 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (number > kHighestComNumber)
        return std::nullopt;
    // COM10 and above are reached only through the device namespace.
    return "\\\\.\\" + comName;
}

// Only the USB key needs a device to be present; the other paths are built from the name alone, so
// a missing port shows up when it is opened.
std::optional<std::string> defaultDevice(const std::string &portKey) {
    if (portKey == "USB")
        return firstUsbPrinter();
    if (portKey == "LPT1" || portKey == "LPT2")
        return "\\\\.\\" + portKey;
    return serialDeviceForName(portKey);
}

} // namespace pelcom
