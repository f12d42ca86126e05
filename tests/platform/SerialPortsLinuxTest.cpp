// The serial-port list read from a tty class folder laid out as the kernel lays out sysfs.
#include "SerialPorts_linux.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class TtyClass {
  public:
    TtyClass() { fs::create_directories(root); }
    ~TtyClass() { fs::remove_all(root); }

    // hardware: a device behind the entry; type: the UART type the kernel reports, if any.
    void add(const std::string &name, bool hardware, const char *type = nullptr) {
        fs::create_directories(root / name);
        if (hardware)
            fs::create_directories(root / name / "device");
        if (type)
            std::ofstream(root / name / "type") << type << "\n";
    }

    const fs::path root = fs::temp_directory_path() / ("tty-class-" + std::to_string(::getpid()));
};

TEST(SerialPortsLinux, ListsOnlyPortsWithHardwareBehindThem) {
    TtyClass tty;
    tty.add("ttyS0", true, "4");
    tty.add("ttyS1", true, "0"); // a built-in slot with no chip
    tty.add("ttyS2", true, "4");
    tty.add("ttyS3", true);   // no type to tell: not listed
    tty.add("ttyUSB0", true); // USB adapters report no UART type
    tty.add("ttyACM1", true);
    tty.add("tty0", false);    // a virtual console
    tty.add("ttyUSB1", false); // gone, its entry not yet
    EXPECT_EQ(serialPortsListedIn(tty.root), (QList<SerialPort>{{"COM1", "/dev/ttyS0"},
                                                                {"COM3", "/dev/ttyS2"},
                                                                {"COM101", "/dev/ttyUSB0"},
                                                                {"COM202", "/dev/ttyACM1"}}));
}

} // namespace
