// A 1-bit picture as the printer takes it: rows top to bottom, the leftmost dot in the highest
// bit, a set bit is a black dot, unused bits at the end of a row are 0.
#pragma once

#include <cstdint>
#include <string>

namespace pelcom {

struct MonoBitmap {
    int width = 0;
    int rows = 0;
    std::string bits; // bytesPerRow() * rows bytes

    MonoBitmap() = default;
    MonoBitmap(int width, int rows)
        : width(width), rows(rows),
          bits(static_cast<std::size_t>(bytesPerRowFor(width)) * static_cast<std::size_t>(rows),
               '\0') {}

    static int bytesPerRowFor(int width) { return (width + 7) / 8; }
    int bytesPerRow() const { return bytesPerRowFor(width); }

    void setDot(int x, int y) {
        auto &byte = bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPerRow()) +
                          static_cast<std::size_t>(x / 8)];
        byte = static_cast<char>(static_cast<unsigned char>(byte) | (0x80u >> (x % 8)));
    }
    bool dot(int x, int y) const {
        auto byte = static_cast<unsigned char>(
            bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPerRow()) +
                 static_cast<std::size_t>(x / 8)]);
        return (byte & (0x80u >> (x % 8))) != 0;
    }
};

} // namespace pelcom
