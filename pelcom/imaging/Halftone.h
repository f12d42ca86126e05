// Grey pictures to 1 bit: a plain threshold and three halftones.
#pragma once

#include "commands/MonoBitmap.h"

#include <cstdint>
#include <vector>

namespace pelcom {

// Luminance per pixel, 0 black to 255 white, rows top to bottom.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

enum class Halftone {
    Threshold = 0,      // black below half luminance
    OrderedBayer = 1,   // 8x8 Bayer matrix
    FloydSteinberg = 2, // serpentine error diffusion
    Atkinson = 3,       // error diffusion that drops a quarter of the error
};

MonoBitmap toMonochrome(const GreyImage &image, Halftone method);

} // namespace pelcom
