#include "Presets.h"

#include <array>
#include <string_view>

namespace {

struct Preset {
    std::string_view command;
    std::string_view caption; // as the terminal's list shows it
    std::string_view name;    // lower case, words joined by "-"
};

constexpr std::array<Preset, 14> kPresets{{
    {"~B", "查看固件信息", "firmware"},
    {"^XGET,CONFIG", "查看机器信息", "config"},
    {"~S,CHECK", "查看机器状态", "check"},
    {"~S,STATUS", "查看机器状态及未完成作业数", "status"},
    {"^NS", "查看网络端口信息", "network"},
    {"^XSET,NETCONFIG", "查看标签信息", "label-info"},
    {"~S,ESA", "设置AUTO机器语言", "language-auto"},
    {"~S,ESZ", "设置TZPL机器语言", "language-tzpl"},
    {"~T", "打印灰网测试", "test-pattern"},
    {"~V", "打印机器信息", "print-info"},
    {"^Z", "恢复出厂参数", "factory-reset"},
    {"~Z", "重启打印机", "restart"},
    {"~S,CANCEL", "清除报错", "clear-errors"},
    {"~S,SENSOR,0", "自动测纸", "sense-media"},
}};

} // namespace

std::string PresetCommand(int index) {
    if (index < 0 || index >= PresetCount())
        return "NULL";
    return std::string(kPresets[static_cast<std::size_t>(index)].command);
}

std::string PresetCaption(int index) {
    return std::string(kPresets[static_cast<std::size_t>(index)].caption);
}

std::string PresetName(int index) {
    return std::string(kPresets[static_cast<std::size_t>(index)].name);
}

int PresetCount() {
    return static_cast<int>(kPresets.size());
}
