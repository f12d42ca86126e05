// What a text box shows of bytes that come from outside: a command file, a web page, a
// printer's reply. The boxes take a zero-terminated string, so the text ends at the first zero
// byte. Beyond its limits a box shows only the beginning, and of a long line only its start, so
// that no size of file, page or line, and no number of lines, can freeze the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a box takes in without the window stalling: the time to lay out text goes with the
// number of its lines and the length of the longest.
struct ShownLimits {
    std::size_t bytes = 1024 * 1024;
    std::size_t lines = 20'000;
    std::size_t lineBytes = 4096; // wide enough for any line a person reads
};
inline constexpr std::size_t kShownTextLimit = ShownLimits().bytes;

// Bytes to show as they are, in the code page. A piece that ends inside a cut line says so: the
// box marks the cut after it, with the line's size, before the next piece goes on.
struct ShownPiece {
    std::string text;
    std::uint64_t cutLineSize = 0; // 0: no cut
    bool lineRunsOn = false;       // the line goes on past the bytes looked at
    bool operator==(const ShownPiece &) const = default;
};

// `start` is the beginning of bytes that number `totalSize` in all; at most `limits.bytes` of
// them are looked at. Up to that many bytes in all, the text up to the first zero byte. Above
// that, the text within the first `limits.bytes`, cut after its last line end (on one long
// line, after its last whole double-byte character). Lines (CR, LF or CR LF ends one) beyond
// `limits.lines` are left out. A text cut short is followed by a line with the size in all. A
// line of more than `limits.lineBytes` shows its first whole characters within that many bytes.
std::vector<ShownPiece> ShownText(std::string_view start, std::uint64_t totalSize,
                                  const ShownLimits &limits = {});
