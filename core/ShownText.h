// What a text box shows of bytes that come from outside: a command file, a web page, a
// printer's reply. The boxes take a zero-terminated string, so the text ends at the first zero
// byte. Beyond the limit a box shows only the beginning, so that no size of file or page can
// freeze the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::size_t kShownTextLimit = 1024 * 1024;

// `start` is the beginning of bytes that number `totalSize` in all; at most `limit` of them
// are looked at. Up to `limit` bytes in all, the text up to the first zero byte. Above that,
// the text within the first `limit` bytes, cut after its last line end (on one long line,
// after its last whole double-byte character), then a line with the size in all.
std::string ShownText(std::string_view start, std::uint64_t totalSize,
                      std::size_t limit = kShownTextLimit);
