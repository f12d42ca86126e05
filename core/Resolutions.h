// The printers' three resolutions: the name the resolution box shows (its items in this
// order) and the printer dots in one millimetre.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct Resolution {
    std::string_view dpi;
    int32_t dotsPerMm;
};

inline constexpr std::array<Resolution, 3> kResolutions{{{"200", 8}, {"300", 12}, {"600", 24}}};

inline constexpr int kResolution200 = 0;
inline constexpr int kResolution300 = 1;
inline constexpr int kResolution600 = 2;
