#include "Presets.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 14> kPresetCommands{
    "~B",              // firmware information
    "^XGET,CONFIG",    // machine information
    "~S,CHECK",        // machine status
    "~S,STATUS",       // status and unfinished jobs
    "^NS",             // network port information
    "^XSET,NETCONFIG", // label information
    "~S,ESA",          // printer language AUTO
    "~S,ESZ",          // printer language TZPL
    "~T",              // grey-screen test print
    "~V",              // print machine information
    "^Z",              // factory parameters
    "~Z",              // restart
    "~S,CANCEL",       // clear the error
    "~S,SENSOR,0",     // media auto-sensing
};

} // namespace

std::string PresetCommand(int index) {
    if (index < 0 || index >= PresetCount())
        return "NULL";
    return std::string(kPresetCommands[static_cast<std::size_t>(index)]);
}

int PresetCount() {
    return static_cast<int>(kPresetCommands.size());
}
