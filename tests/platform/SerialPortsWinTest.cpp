// The serial-port list read from the registry key the serial drivers fill, each port with the
// device that names it. The test writes the
// key itself (under Wine it lives only as long as the Wine server) and puts back what was there.
#include "SystemServices.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr const char *kKey = "hardware\\devicemap\\serialcomm";

struct Value {
    std::string name;
    DWORD type;
    std::vector<BYTE> data;
};

class SerialCommKey {
  public:
    SerialCommKey() {
        EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, REG_OPTION_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
        saved_ = values();
        clear();
    }
    ~SerialCommKey() {
        clear();
        for (const Value &value : saved_)
            set(value);
        RegCloseKey(key_);
    }
    void set(const Value &value) {
        RegSetValueExA(key_, value.name.c_str(), 0, value.type, value.data.data(),
                       DWORD(value.data.size()));
    }
    void setText(const std::string &name, const std::string &text) {
        set({name, REG_SZ, std::vector<BYTE>(text.begin(), text.end() + 1)});
    }

  private:
    std::vector<Value> values() const {
        std::vector<Value> found;
        for (DWORD index = 0;; ++index) {
            char name[256];
            BYTE data[1024];
            DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
            if (RegEnumValueA(key_, index, name, &nameSize, nullptr, &type, data, &dataSize) !=
                ERROR_SUCCESS)
                return found;
            found.push_back({name, type, std::vector<BYTE>(data, data + dataSize)});
        }
    }
    void clear() {
        for (const Value &value : values())
            RegDeleteValueA(key_, value.name.c_str());
    }
    HKEY key_ = nullptr;
    std::vector<Value> saved_;
};

} // namespace

// Wine enumerates values by name, Windows as they were written; written in name order, both
// agree. The list follows the registry, not the port numbers.
TEST(SystemSerialPorts, ThePortNamesTheValuesHoldInTheRegistrysOrder) {
    SerialCommKey key;
    key.setText("\\Device\\Serial0", "COM7");
    key.setText("\\Device\\Serial1", "COM3");
    key.set({"\\Device\\Odd", REG_DWORD, {1, 0, 0, 0}}); // holds no port name
    // Stored without its terminator, as a driver may write it.
    key.set({"\\Device\\USBSER000", REG_SZ, {'C', 'O', 'M', '1', '2'}});
    EXPECT_EQ(SystemSerialPorts().ports(), (QList<SerialPort>{{"COM7", "\\Device\\Serial0"},
                                                              {"COM3", "\\Device\\Serial1"},
                                                              {"COM12", "\\Device\\USBSER000"}}));
}

TEST(SystemSerialPorts, AnEmptyKeyGivesNoPorts) {
    SerialCommKey key;
    EXPECT_TRUE(SystemSerialPorts().ports().isEmpty());
}
