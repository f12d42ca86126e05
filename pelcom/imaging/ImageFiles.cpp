#include "imaging/ImageFiles.h"

#include "imaging/ByteFields.h"
#include "imaging/PcxImage.h"
#include "system/AnsiPath.h"

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace pelcom {
namespace {

// No label image comes near this; it keeps a mistaken file from filling memory.
constexpr std::uintmax_t kLargestFileBytes = 64 * 1024 * 1024;
constexpr double kLowestStatedDpi = 10;
constexpr double kHighestStatedDpi = 10000;
constexpr double kMetresPerInch = 0.0254;
constexpr double kCentimetresPerInch = 2.54;

std::optional<Dpi> plausible(double x, double y) {
    auto inRange = [](double dpi) { return dpi >= kLowestStatedDpi && dpi <= kHighestStatedDpi; };
    if (!inRange(x) || !inRange(y))
        return std::nullopt;
    return Dpi{x, y};
}

std::optional<std::string> readWholeFile(const std::filesystem::path &path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    auto size = std::filesystem::file_size(path, error);
    if (error || size > kLargestFileBytes)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.gcount() != static_cast<std::streamsize>(bytes.size()))
        return std::nullopt;
    return bytes;
}

QImage decodeWithQt(std::string_view bytes, const char *format) {
    return QImage::fromData(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), format);
}

// Luminance over white: a transparent pixel prints nothing.
GreyImage toGrey(const QImage &decoded) {
    QImage argb = decoded.convertToFormat(QImage::Format_ARGB32);
    GreyImage grey{argb.width(), argb.height(), {}};
    grey.pixels.resize(static_cast<std::size_t>(grey.width) *
                       static_cast<std::size_t>(grey.height));
    for (int y = 0; y < grey.height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < grey.width; ++x) {
            QRgb pixel = line[x];
            double luminance = 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
            double alpha = qAlpha(pixel) / 255.0;
            double value = luminance * alpha + 255.0 * (1.0 - alpha);
            grey.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(grey.width) +
                        static_cast<std::size_t>(x)] =
                static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
        }
    }
    return grey;
}

std::optional<GreyImage> scaled(const GreyImage &grey, int width, int height) {
    if (width == grey.width && height == grey.height)
        return grey;
    QImage source(grey.pixels.data(), grey.width, grey.height, grey.width,
                  QImage::Format_Grayscale8);
    QImage result = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_Grayscale8);
    if (result.isNull())
        return std::nullopt;
    GreyImage out{width, height, {}};
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(result.constScanLine(y), width,
                    out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    return out;
}

// Scaled by the resolution the file states; nothing when larger than a label.
std::optional<QSize> sizeForPrinter(QSize picture, std::optional<Dpi> stated, int printerDpi) {
    double width = picture.width();
    double height = picture.height();
    if (stated) {
        width = width * printerDpi / stated->x;
        height = height * printerDpi / stated->y;
    }
    if (width > kLargestImageDots || height > kLargestImageDots)
        return std::nullopt;
    return QSize(std::max(1, static_cast<int>(std::lround(width))),
                 std::max(1, static_cast<int>(std::lround(height))));
}

} // namespace

std::optional<ImageKind> imageKindOf(std::string_view bytes) {
    if (bytes.starts_with("BM"))
        return ImageKind::Bmp;
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return ImageKind::Jpeg;
    // Manufacturer 10, a known version, run-length encoding.
    if (bytes.size() >= 128 && byteAt(bytes, 0) == 0x0A && byteAt(bytes, 1) <= 5 &&
        byteAt(bytes, 1) != 1 && byteAt(bytes, 2) == 1)
        return ImageKind::Pcx;
    return std::nullopt;
}

std::optional<Dpi> statedResolution(std::string_view bytes, ImageKind kind) {
    switch (kind) {
    case ImageKind::Bmp: {
        // File header, then an information header of at least 40 bytes whose pixels per metre
        // are signed 32-bit values.
        if (bytes.size() < 46 || littleEndian32(bytes, 14) < 40)
            return std::nullopt;
        auto x = static_cast<int32_t>(littleEndian32(bytes, 38));
        auto y = static_cast<int32_t>(littleEndian32(bytes, 42));
        return plausible(x * kMetresPerInch, y * kMetresPerInch);
    }
    case ImageKind::Jpeg: {
        // A JFIF header follows the start marker directly.
        if (bytes.size() < 18 || byteAt(bytes, 2) != 0xFF || byteAt(bytes, 3) != 0xE0 ||
            bytes.substr(6, 5) != std::string_view("JFIF\0", 5))
            return std::nullopt;
        unsigned unit = byteAt(bytes, 13);
        double x = bigEndian16(bytes, 14);
        double y = bigEndian16(bytes, 16);
        if (unit == 1)
            return plausible(x, y);
        if (unit == 2)
            return plausible(x * kCentimetresPerInch, y * kCentimetresPerInch);
        return std::nullopt;
    }
    case ImageKind::Pcx:
        if (bytes.size() < 16)
            return std::nullopt;
        return plausible(littleEndian16(bytes, 12), littleEndian16(bytes, 14));
    }
    return std::nullopt;
}

std::optional<GreyImage> loadImageForPrinter(const std::string &path,
                                             std::initializer_list<ImageKind> accepted,
                                             int printerDpi) {
    std::optional<std::string> bytes = readWholeFile(filePath(path));
    if (!bytes)
        return std::nullopt;
    std::optional<ImageKind> kind = imageKindOf(*bytes);
    if (!kind || std::find(accepted.begin(), accepted.end(), *kind) == accepted.end())
        return std::nullopt;
    std::optional<Dpi> stated = statedResolution(*bytes, *kind);

    QImage decoded;
    switch (*kind) {
    case ImageKind::Bmp:
        decoded = decodeWithQt(*bytes, "BMP");
        break;
    case ImageKind::Jpeg:
        decoded = decodeWithQt(*bytes, "JPEG");
        break;
    case ImageKind::Pcx: {
        // Refused on its header's word, before a picture too large for a label is decoded.
        std::optional<QSize> size = pcxPictureSize(*bytes);
        if (size && sizeForPrinter(*size, stated, printerDpi))
            decoded = decodePcx(*bytes);
        break;
    }
    }
    if (decoded.isNull() || decoded.width() <= 0 || decoded.height() <= 0)
        return std::nullopt;
    std::optional<QSize> target = sizeForPrinter(decoded.size(), stated, printerDpi);
    if (!target)
        return std::nullopt;
    return scaled(toGrey(decoded), target->width(), target->height());
}

} // namespace pelcom
