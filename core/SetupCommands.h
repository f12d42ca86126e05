// The label setup as the printer takes it: each setup command's text, and the whole setup in the
// order the label page sends it. The window's command layer and the command line build their
// commands here, so both send the same bytes for the same setup.
#pragma once

#include <QChar>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace setup_commands {

// "^Q" with the height and, by paper type (0 continuous, 1 gaps, 2 black marks), the gap and
// the extra feed, each written with one decimal; nothing for another paper type.
std::optional<std::string> labelHeightGap(int32_t paperType, long double heightMm,
                                          long double gapMm, long double extraMm,
                                          QChar decimalSeparator);

// A fixed prefix and a decimal integer: "^W" + 54.
std::string withValue(const char *prefix, int32_t value);

inline constexpr const char *kLabelWidth = "^W";
inline constexpr const char *kDarkness = "^H";
inline constexpr const char *kSpeed = "^S";
inline constexpr const char *kPageCount = "^P";
inline constexpr const char *kCopyCount = "^C";
inline constexpr const char *kOffsetX = "~S,OFFSETX,";
inline constexpr const char *kOffsetY = "~S,OFFSETY,";
inline constexpr const char *kRightOffset = "^R";
inline constexpr const char *kStartOffset = "~Q";
inline constexpr const char *kStopPosition = "^E";

} // namespace setup_commands

// The label page's setup in its own units, as the setup button sends it.
struct LabelSetup {
    int32_t paperType = 1; // item of the paper-type box; another value sends no "^Q"
    long double heightMm = 0;
    long double gapMm = 0;   // gap or mark height
    long double extraMm = 0; // extra feed or mark offset
    int32_t widthMm = 0;
    int32_t darkness = 0;
    int32_t speed = 0;
    int32_t pageCount = 0;
    int32_t copyCount = 0;
    // The offsets in mm, sent in dots at the page's resolution, truncated toward zero.
    long double offsetXMm = 0;
    long double offsetYMm = 0;
    long double rightOffsetMm = 0;
    long double startOffsetMm = 0;
    long double stopPositionMm = 0; // sent as whole mm, truncated
    int32_t printMethod = 0;        // item of the print-method box; another value sends nothing
    int32_t dotsPerMm = 12;
};

// Every command of the setup, in the order the label page sends them.
std::vector<std::string> labelSetupCommands(const LabelSetup &setup, QChar decimalSeparator);
