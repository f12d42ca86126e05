// Image files as grey pictures in printer dots: decoded, turned grey by luminance and scaled
// from the resolution the file states to the printer's.
#pragma once

#include "imaging/Halftone.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace pelcom {

enum class ImageKind { Bmp, Jpeg, Pcx };

// Kinds are told apart by their first bytes, never by the file name.
std::optional<ImageKind> imageKindOf(std::string_view bytes);

struct Dpi {
    double x;
    double y;
};

// The resolution the file's header states: pixels per metre of a BMP, the density of a JPEG's
// JFIF header when its unit is the inch or the centimetre, the dots per inch of a PCX. Nothing
// when the file does not state one.
std::optional<Dpi> statedResolution(std::string_view bytes, ImageKind kind);

// A picture larger than this either way after scaling (300 mm at 24 dots per mm) is refused.
constexpr int kLargestImageDots = 7200;

// The file, named in the ANSI code page, decoded as one of the accepted kinds and scaled to
// printerDpi; nothing when the file is missing, unreadable, of another kind, undecodable or too
// large.
std::optional<GreyImage> loadImageForPrinter(const std::string &path,
                                             std::initializer_list<ImageKind> accepted,
                                             int printerDpi);

} // namespace pelcom
