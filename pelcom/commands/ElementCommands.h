// The bytes of each label element command. Pure: no connection, no files, so every command
// can be checked byte for byte. Each builder returns nothing when an argument cannot be put on
// the wire unambiguously (an unusable name, a negative data length, a missing text).
#pragma once

#include "commands/MonoBitmap.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace pelcom::commands {

// A name field must not be empty and must not hold the field separator, the data-length colon
// or any control byte, or the reader could not find where it ends.
bool usableName(const char *name);

// Exactly length bytes of data, or nothing for a negative length or a null pointer with bytes.
std::optional<std::string_view> counted(const char *data, int32_t length);

std::optional<std::string> internalFontText(const char *font, int32_t x, int32_t y,
                                            int32_t magnificationX, int32_t magnificationY,
                                            int32_t reserved, const char *direction,
                                            const char *text);
std::optional<std::string> downloadFontText(const char *font, int32_t x, int32_t y,
                                            const char *text);
std::optional<std::string> trueTypeFontText(const char *font, int32_t x, int32_t y,
                                            const char *text);

std::optional<std::string> barcode(const char *symbology, int32_t x, int32_t y, int32_t narrow,
                                   int32_t wide, int32_t height, int32_t rotation,
                                   int32_t humanReadable, const char *data);
std::optional<std::string> qrCode(int32_t x, int32_t y, int32_t reserved1, int32_t model,
                                  const char *level, int32_t reserved2, int32_t moduleSize,
                                  int32_t length, int32_t mask, const char *data);
// prefix is one of BP, BA, BD: the short 2D forms share one shape.
std::optional<std::string> shortSymbol(std::string_view prefix, int32_t x, int32_t y,
                                       int32_t length, const char *data);
std::optional<std::string> maxiCode(int32_t x, int32_t y, const char *country, const char *postal,
                                    const char *service, int32_t mode, const char *message);

// A shape is its two-letter command and its integers, in the order they go out.
std::string shape(std::string_view prefix, std::initializer_list<int32_t> values);

// Positions are wider than the C integers: drawn text may reach a little past its point.
std::string graphicWrite(int64_t x, int64_t y, const MonoBitmap &bitmap);
std::optional<std::string> graphicStore(const char *name, const MonoBitmap &bitmap);

} // namespace pelcom::commands
