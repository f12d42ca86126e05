#include "SerialPorts_linux.h"
#include "SystemServices.h"

#include "SerialPortNames.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace {

// Built-in UART slots exist whether or not a chip sits behind them; the kernel reports the
// port type 0 (unknown) for the empty ones.
bool isPresent(const std::filesystem::path &ttyClassEntry, const std::string &name) {
    std::error_code error;
    if (!std::filesystem::exists(ttyClassEntry / "device", error))
        return false;
    if (name.rfind("ttyS", 0) != 0)
        return true;
    std::ifstream typeFile(ttyClassEntry / "type");
    int type = 0;
    return typeFile >> type && type != 0;
}

} // namespace

QList<SerialPort> serialPortsListedIn(const std::filesystem::path &ttyClass) {
    std::vector<std::tuple<int, std::string, std::string>> found;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(ttyClass, error)) {
        std::string name = entry.path().filename().string();
        auto comName = serial_names::comNameForDevice(name);
        if (comName && isPresent(entry.path(), name))
            found.emplace_back(std::stoi(comName->substr(3)), *comName, "/dev/" + name);
    }
    std::sort(found.begin(), found.end());
    QList<SerialPort> ports;
    for (auto &[number, comName, device] : found)
        ports.push_back({QString::fromStdString(comName), QString::fromStdString(device)});
    return ports;
}

QList<SerialPort> SystemSerialPorts::ports() {
    return serialPortsListedIn("/sys/class/tty");
}
