#include "ElementWire.h"

#include "TestIo.h"

#include <charconv>

namespace pelcom_test {

int WireGraphic::dotCount() const {
    int count = 0;
    for (char byte : bits)
        count += __builtin_popcount(static_cast<unsigned char>(byte));
    return count;
}

std::optional<WireGraphic> parseGraphic(const std::string &bytes) {
    if (!bytes.starts_with("GW") && !bytes.starts_with("GS"))
        return std::nullopt;
    // head, bytes per row, rows, then n:bits
    std::size_t colon = bytes.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    std::string fields = bytes.substr(0, colon);
    std::size_t third = fields.rfind(',');
    std::size_t second = fields.rfind(',', third - 1);
    std::size_t first = fields.rfind(',', second - 1);
    if (first == std::string::npos || second == std::string::npos)
        return std::nullopt;
    WireGraphic graphic;
    graphic.head = fields.substr(0, first);
    graphic.bytesPerRow = std::stoi(fields.substr(first + 1, second - first - 1));
    graphic.rows = std::stoi(fields.substr(second + 1, third - second - 1));
    std::size_t count = std::stoul(fields.substr(third + 1));
    if (count != static_cast<std::size_t>(graphic.bytesPerRow * graphic.rows) ||
        bytes.size() != colon + 1 + count + 2 || !bytes.ends_with("\r\n"))
        return std::nullopt;
    graphic.bits = bytes.substr(colon + 1, count);
    return graphic;
}

void ElementWire::SetUp() {
    LibraryFixture::SetUp();
    directory =
        std::filesystem::temp_directory_path() / ("pelcom-elements-" + std::to_string(processId()));
    std::filesystem::create_directories(directory);
}

void ElementWire::TearDown() {
    LibraryFixture::TearDown();
    std::filesystem::remove_all(directory);
}

std::string ElementWire::sent(const std::function<int32_t()> &operation, int32_t &result) {
    auto device = directory / "usb";
    std::ofstream(device, std::ios::trunc).close();
    setVariable("PELCOM32_USB", device.string());
    result = -1;
    if (openport("6") <= 0) {
        ADD_FAILURE() << "the device file did not open";
        return {};
    }
    result = operation();
    closeport();
    std::ifstream in(device, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace pelcom_test
