// The serial speeds setbaudrate takes, and the one a line starts at.
#pragma once

#include <algorithm>
#include <array>

namespace pelcom {

inline constexpr int kInitialSerialRate = 9600;

inline constexpr std::array<int, 13> kSerialRates{
    300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};

constexpr bool isSerialRate(int rate) {
    return std::find(kSerialRates.begin(), kSerialRates.end(), rate) != kSerialRates.end();
}

} // namespace pelcom
