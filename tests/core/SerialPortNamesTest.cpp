// The serial naming rule, both ways: each device family owns a block of 100 numbers.
#include "SerialPortNames.h"

#include <gtest/gtest.h>

namespace {

struct NamingRow {
    const char *comName;
    const char *device; // nullptr: no device has the name
};

// GoogleTest finds this by the row's type when it prints a parameter. Streaming a null char
// pointer is undefined, hence the "(none)".
void PrintTo(const NamingRow &row, std::ostream *out) {
    *out << row.comName << " -> " << (row.device ? row.device : "(none)");
}

class SerialNaming : public testing::TestWithParam<NamingRow> {};

TEST_P(SerialNaming, NameToDeviceAndBack) {
    const NamingRow &row = GetParam();
    const std::optional<std::string> device = serial_names::deviceForComName(row.comName);
    // A name without a device has no way back to check, so the row ends here.
    if (!row.device) {
        EXPECT_FALSE(device) << *device;
        return;
    }
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(device);
    EXPECT_EQ(*device, row.device);
    EXPECT_EQ(serial_names::comNameForDevice(*device), row.comName);
}

// Numbers count from 1 within a block and devices from 0: COM100 is /dev/ttyS99, and COM101 starts
// the next family at ttyUSB0. The rows without a device also rule out a leading zero, small
// letters and a trailing blank.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SerialNaming,
    testing::Values(NamingRow{"COM1", "/dev/ttyS0"}, NamingRow{"COM100", "/dev/ttyS99"},
                    NamingRow{"COM101", "/dev/ttyUSB0"}, NamingRow{"COM201", "/dev/ttyACM0"},
                    NamingRow{"COM301", "/dev/ttyAMA0"}, NamingRow{"COM399", "/dev/ttyAMA98"},
                    NamingRow{"COM401", nullptr}, NamingRow{"COM0", nullptr},
                    NamingRow{"COM01", nullptr}, NamingRow{"com1", nullptr},
                    NamingRow{"COM1 ", nullptr}),
    [](const testing::TestParamInfo<NamingRow> &info) {
        std::string name;
        for (char c : std::string(info.param.comName))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        // Test names must be unique and hold only letters, digits and underscores. "COM1 " at
        // index 10 becomes "COM1__10".
        return name + "_" + std::to_string(info.index);
    });

TEST(SerialNaming, DevicesOutsideTheRuleHaveNoName) {
    // ttyUSB100 would be number 201, which already belongs to ttyACM0.
    for (const char *device : {"ttyUSB100", "/dev/ttyS", "ttyS01", "ttyX0", "/dev/lp0", "ttyACM-1"})
        EXPECT_FALSE(serial_names::comNameForDevice(device)) << device;
    EXPECT_EQ(serial_names::comNameForDevice("ttyUSB3"), "COM104") << "without /dev/";
}

} // namespace
