#include "Presets.h"

#include <array>
#include <string_view>

namespace {

struct Preset {
    std::string_view command;
    std::string_view caption; // as the terminal's list shows it
};

constexpr std::array<Preset, 14> kPresets{{
    {"~B", "查看固件信息"},
    {"^XGET,CONFIG", "查看机器信息"},
    {"~S,CHECK", "查看机器状态"},
    {"~S,STATUS", "查看机器状态及未完成作业数"},
    {"^NS", "查看网络端口信息"},
    {"^XSET,NETCONFIG", "查看标签信息"},
    {"~S,ESA", "设置AUTO机器语言"},
    {"~S,ESZ", "设置TZPL机器语言"},
    {"~T", "打印灰网测试"},
    {"~V", "打印机器信息"},
    {"^Z", "恢复出厂参数"},
    {"~Z", "重启打印机"},
    {"~S,CANCEL", "清除报错"},
    {"~S,SENSOR,0", "自动测纸"},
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

int PresetCount() {
    return static_cast<int>(kPresets.size());
}
