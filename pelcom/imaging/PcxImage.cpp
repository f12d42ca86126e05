/*
 * Decodes a PCX picture from a byte string into a 32-bit image. The header is checked first, and
 * the later helpers index by its fields without checking them again, so no Header may reach them
 * except through readHeader. decodePcx then picks a palette, expands the run-length data one line
 * at a time and turns each pixel of that line into a colour. An empty palette is the signal that
 * the planes hold the colour channels themselves. pcxPictureSize stops after the header.
 */
#include "imaging/PcxImage.h"

#include "imaging/ByteFields.h"

#include <cstdint>
#include <vector>

namespace pelcom {
namespace {

constexpr std::size_t kHeaderBytes = 128;
constexpr std::size_t kHeaderPaletteAt = 16;
// A marker byte, then 256 RGB entries, at the very end of the file.
constexpr std::size_t kEndPaletteBytes = 1 + 256 * 3;
constexpr unsigned char kEndPaletteMarker = 0x0C;
// Both top bits set mark a run; the six bits below them are its length, so at most 63.
constexpr unsigned kRunFlag = 0xC0;
constexpr unsigned kLongestRun = 0x3F;

struct Header {
    int width;
    int height;
    int bitsPerPixel; // in each plane
    int planes;
    std::size_t bytesPerLine; // of each plane, padding included
};

// The depths let through here also keep every colour number inside the palette that paletteFor
// builds for them.
bool isReadDepth(int bitsPerPixel, int planes) {
    switch (bitsPerPixel) {
    case 1:
        return planes >= 1 && planes <= 4;
    case 4:
        return planes == 1;
    case 8:
        return planes == 1 || planes == 3 || planes == 4;
    }
    return false;
}

std::optional<Header> readHeader(std::string_view bytes) {
    // The length test comes first: the fixed offsets read below and the 16 header colours all lie
    // within these 128 bytes.
    if (bytes.size() < kHeaderBytes || byteAt(bytes, 0) != 0x0A || byteAt(bytes, 2) != 1)
        return std::nullopt;
    unsigned xMin = littleEndian16(bytes, 4), yMin = littleEndian16(bytes, 6);
    unsigned xMax = littleEndian16(bytes, 8), yMax = littleEndian16(bytes, 10);
    if (xMax < xMin || yMax < yMin)
        return std::nullopt;
    // Both corners belong to the picture, hence the + 1: xMin 0 and xMax 639 give a width of 640.
    Header header{static_cast<int>(xMax - xMin + 1), static_cast<int>(yMax - yMin + 1),
                  static_cast<int>(byteAt(bytes, 3)), static_cast<int>(byteAt(bytes, 65)),
                  littleEndian16(bytes, 66)};
    // Bytes one plane needs for a line, rounded up: 10 pixels of 1 bit give (10 + 7) / 8 = 2. A
    // shorter bytesPerLine is refused, since planeValue would read past the plane's end.
    auto neededBytes =
        (static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.bitsPerPixel) +
         7) /
        8;
    if (header.width > kLargestDecodedPixels || header.height > kLargestDecodedPixels ||
        !isReadDepth(header.bitsPerPixel, header.planes) || header.bytesPerLine < neededBytes)
        return std::nullopt;
    return header;
}

// Used both to choose the colours and to cut the palette off the picture data, so the two always
// agree. The size test also keeps the subtraction from wrapping.
bool hasEndPalette(std::string_view bytes, const Header &header) {
    return header.bitsPerPixel == 8 && header.planes == 1 &&
           bytes.size() >= kHeaderBytes + kEndPaletteBytes &&
           byteAt(bytes, bytes.size() - kEndPaletteBytes) == kEndPaletteMarker;
}

// The colours a pixel value stands for, as Qt's 0xAARRGGBB.
std::vector<QRgb> paletteFor(std::string_view bytes, const Header &header) {
    std::vector<QRgb> palette;
    int depth = header.bitsPerPixel * header.planes;
    if (depth == 1) {
        palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else if (depth <= 4) {
        // All 16 entries are loaded even when two or three planes can reach only the first 4 or 8.
        for (std::size_t entry = 0; entry < 16; ++entry) {
            std::size_t at = kHeaderPaletteAt + entry * 3;
            palette.push_back(
                qRgb(byteAt(bytes, at), byteAt(bytes, at + 1), byteAt(bytes, at + 2)));
        }
    } else if (hasEndPalette(bytes, header)) {
        // The + 1 steps over the marker; the 768 bytes after it end exactly at the end of the
        // file.
        for (std::size_t at = bytes.size() - kEndPaletteBytes + 1; at < bytes.size(); at += 3)
            palette.push_back(
                qRgb(byteAt(bytes, at), byteAt(bytes, at + 1), byteAt(bytes, at + 2)));
    } else if (header.planes == 1) {
        // Eight bits without a palette are grey levels.
        for (int level = 0; level < 256; ++level)
            palette.push_back(qRgb(level, level, level));
    }
    // Still empty here for 8 bits in 3 or 4 planes, which pixelAt takes as direct colour.
    return palette;
}

// Runs may go on from one line into the next; what a run holds beyond the picture is dropped.
class RunLengthReader {
  public:
    explicit RunLengthReader(std::string_view data) : m_data(data) {}

    // False when the data ends before the line is full.
    bool fill(std::vector<uint8_t> &line) {
        // The rest of a run stays in m_runLeft for the next call, so lines must be filled in
        // picture order. A run of length zero (0xC0) adds nothing, and the loop simply starts the
        // next one.
        for (std::size_t filled = 0; filled < line.size();) {
            if (m_runLeft == 0 && !startRun())
                return false;
            std::size_t count = std::min<std::size_t>(m_runLeft, line.size() - filled);
            std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(filled), count, m_runValue);
            filled += count;
            m_runLeft -= static_cast<unsigned>(count);
        }
        return true;
    }

  private:
    bool startRun() {
        if (m_at >= m_data.size())
            return false;
        unsigned first = byteAt(m_data, m_at++);
        // 0x41 stands for itself once, while 0xC5 0x07 gives five bytes of 0x07. Values from 0xC0
        // up can therefore arrive only as the second byte of a run.
        if ((first & kRunFlag) != kRunFlag) {
            m_runLeft = 1;
            m_runValue = static_cast<uint8_t>(first);
            return true;
        }
        // A run length with no value after it counts as the end of the data.
        if (m_at >= m_data.size())
            return false;
        m_runLeft = first & kLongestRun;
        m_runValue = static_cast<uint8_t>(byteAt(m_data, m_at++));
        return true;
    }

    std::string_view m_data;
    std::size_t m_at = 0;
    unsigned m_runLeft = 0;
    uint8_t m_runValue = 0;
};

// The value of pixel x in one plane of a line, packed from the highest bit.
unsigned planeValue(const uint8_t *plane, int x, int bitsPerPixel) {
    if (bitsPerPixel == 8)
        return plane[x];
    std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bitsPerPixel);
    // With 4 bits, pixel 1 starts at bit 4 and is shifted by 8 - 4 - 4 = 0, the low half of the
    // byte. With 1 bit, pixel 10 lies in byte 1 and is shifted by 8 - 1 - 2 = 5.
    unsigned shift = 8 - static_cast<unsigned>(bitsPerPixel) - bit % 8;
    return (plane[bit / 8] >> shift) & ((1u << bitsPerPixel) - 1);
}

QRgb pixelAt(const std::vector<uint8_t> &line, const Header &header, int x,
             const std::vector<QRgb> &palette) {
    // A decoded line holds its planes one after another, each bytesPerLine long.
    auto plane = [&](int index) {
        return planeValue(line.data() + static_cast<std::size_t>(index) * header.bytesPerLine, x,
                          header.bitsPerPixel);
    };
    if (palette.empty()) {
        // Only a fourth plane carries alpha; with three planes the pixel is opaque.
        unsigned alpha = header.planes == 4 ? plane(3) : 255;
        return qRgba(static_cast<int>(plane(0)), static_cast<int>(plane(1)),
                     static_cast<int>(plane(2)), static_cast<int>(alpha));
    }
    // Plane n gives bit n of the colour number.
    unsigned index = 0;
    // Four 1-bit planes holding 1, 0, 1, 0 give 1 + 4 = colour 5. With a single plane the shift is
    // 0 and the value is the index itself.
    for (int p = 0; p < header.planes; ++p)
        index |= plane(p) << (p * header.bitsPerPixel);
    return palette[index];
}

} // namespace

// Only the header is looked at, so a size may be returned for a file whose data decodePcx then
// refuses.
std::optional<QSize> pcxPictureSize(std::string_view bytes) {
    std::optional<Header> header = readHeader(bytes);
    if (!header)
        return std::nullopt;
    return QSize(header->width, header->height);
}

QImage decodePcx(std::string_view bytes) {
    std::optional<Header> header = readHeader(bytes);
    if (!header)
        return {};
    std::string_view data = bytes.substr(kHeaderBytes);
    // Without this, a picture cut short could be filled up from the palette's bytes.
    if (hasEndPalette(bytes, *header))
        data.remove_suffix(kEndPaletteBytes);
    std::size_t lineBytes = header->bytesPerLine * static_cast<std::size_t>(header->planes);
    // Two bytes give at most one longest run: data too short to fill the picture is refused
    // before the size its header claims is allocated.
    std::size_t pictureBytes = lineBytes * static_cast<std::size_t>(header->height);
    // Rounded up: 63 picture bytes need at least 2 bytes of data, 64 need (128 + 62) / 63 = 3.
    if (data.size() < (2 * pictureBytes + kLongestRun - 1) / kLongestRun)
        return {};

    std::vector<QRgb> palette = paletteFor(bytes, *header);
    QImage image(header->width, header->height, QImage::Format_ARGB32);
    // Qt returns a null image when it cannot allocate the pixels.
    if (image.isNull())
        return {};
    RunLengthReader reader(data);
    std::vector<uint8_t> line(lineBytes);
    for (int y = 0; y < header->height; ++y) {
        // Data that ends early discards the lines already decoded; no partial picture is returned.
        if (!reader.fill(line))
            return {};
        auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < header->width; ++x)
            pixels[x] = pixelAt(line, *header, x, palette);
    }
    return image;
}

} // namespace pelcom
