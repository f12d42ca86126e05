#include "SystemServices.h"

#include "AnsiCodePage.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, decltype(&RegCloseKey)>;

} // namespace

// The serial ports the drivers announce: each value of the key is named by the device
// ("\\Device\\Serial0") and holds its port name ("COM1"), in the order the registry enumerates
// them. The key is only read, never written. A value that holds no text names no port and is
// passed over.
QList<SerialPort> SystemSerialPorts::ports() {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "hardware\\devicemap\\serialcomm", 0, KEY_READ,
                      &opened) != ERROR_SUCCESS)
        return {};
    const Key key(opened, RegCloseKey);
    DWORD longestName = 0;
    DWORD longestData = 0;
    if (RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &longestName, &longestData, nullptr, nullptr) != ERROR_SUCCESS)
        return {};
    std::vector<char> name(longestName + 1);
    std::vector<BYTE> data(longestData + 1);
    QList<SerialPort> ports;
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = DWORD(name.size());
        DWORD dataSize = DWORD(data.size()) - 1; // room for a terminator the value may lack
        DWORD type = 0;
        const LONG result = RegEnumValueA(key.get(), index, name.data(), &nameSize, nullptr, &type,
                                          data.data(), &dataSize);
        if (result != ERROR_SUCCESS)
            break; // ERROR_NO_MORE_ITEMS, or the key changed under us
        if (type != REG_SZ)
            continue;
        data[dataSize] = 0;
        ports.push_back({fromAnsi(reinterpret_cast<const char *>(data.data())),
                         fromAnsi(std::string(name.data(), nameSize))});
    }
    return ports;
}
