// What a text box shows of bytes that come from outside: a command file, a web page, a
// printer's reply. The boxes take a zero-terminated string, so the text ends at the first zero
// byte. Beyond the limit a box shows only the beginning, and a line longer than the line limit
// only its start, so that no size of file, page or line can freeze the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kShownTextLimit = 1024 * 1024;
// Wide enough for any line a person reads; laying out one line costs the box time in
// proportion to its length.
inline constexpr std::size_t kShownLineLimit = 4096;

// Bytes to show as they are, in the code page. A piece that ends inside a cut line says so: the
// box marks the cut after it, with the line's size, before the next piece goes on.
struct ShownPiece {
    std::string text;
    std::uint64_t cutLineSize = 0; // 0: no cut
    bool lineRunsOn = false;       // the line goes on past the bytes looked at
    bool operator==(const ShownPiece &) const = default;
};

// `start` is the beginning of bytes that number `totalSize` in all; at most `limit` of them
// are looked at. Up to `limit` bytes in all, the text up to the first zero byte. Above that,
// the text within the first `limit` bytes, cut after its last line end (on one long line,
// after its last whole double-byte character), then a line with the size in all. A line (CR,
// LF or CR LF ends one) of more than `lineLimit` bytes shows its first whole characters
// within that many bytes.
std::vector<ShownPiece> ShownText(std::string_view start, std::uint64_t totalSize,
                                  std::size_t limit = kShownTextLimit,
                                  std::size_t lineLimit = kShownLineLimit);
