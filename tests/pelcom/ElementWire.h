// The library writing to a plain file that stands in for the USB printer, and the graphics
// commands read back from what it wrote.
#pragma once

#include "LibraryFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace pelcom_test {

// One GW or GS command taken apart.
struct WireGraphic {
    std::string head; // "GW10,20" or "GSname"
    int bytesPerRow = 0;
    int rows = 0;
    std::string bits;

    bool dot(int x, int y) const {
        auto byte =
            static_cast<unsigned char>(bits[static_cast<std::size_t>(y * bytesPerRow + x / 8)]);
        return (byte & (0x80u >> (x % 8))) != 0;
    }
    int dotCount() const;
};

// The single graphic command that bytes holds, or nothing when bytes is anything else.
std::optional<WireGraphic> parseGraphic(const std::string &bytes);

class ElementWire : public LibraryFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // What one operation wrote on a freshly opened port; result receives its return value.
    std::string sent(const std::function<int32_t()> &operation, int32_t &result);
    std::filesystem::path file(const std::string &name) const { return directory / name; }

    std::filesystem::path directory;
};

} // namespace pelcom_test
