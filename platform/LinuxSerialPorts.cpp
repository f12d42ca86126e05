#include "SystemServices.h"

#include "SerialPortNames.h"

QStringList LinuxSerialPorts::comNames() {
    QStringList names;
    for (const std::string &name : serial_names::presentComNames())
        names << QString::fromStdString(name);
    return names;
}
