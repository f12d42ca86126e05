// PCX pictures, read by the library itself so that every system reads them alike.
#pragma once

#include <QImage>
#include <QSize>

#include <optional>
#include <string_view>

namespace pelcom {

// Width or height of a file's picture before scaling; Qt's own allocation limit holds BMP and
// JPEG to about this too.
constexpr int kLargestDecodedPixels = 16384;

// The picture's size as its header states it, when the header is one decodePcx reads.
std::optional<QSize> pcxPictureSize(std::string_view bytes);

// Run-length encoded pictures of 1 bit in 1 to 4 planes (black and white, or the header's 16
// colours), 4 bits in one plane, 8 bits in one plane (the 256 colours after the picture, grey
// without them), or 8 bits in 3 or 4 planes (RGB, RGBA). A null image when the file is
// malformed, cut short, of another depth or wider or taller than kLargestDecodedPixels.
QImage decodePcx(std::string_view bytes);

} // namespace pelcom
