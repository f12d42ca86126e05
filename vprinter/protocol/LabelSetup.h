// What the virtual printer remembers of the setup commands it was sent.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vprinter {

enum class PaperType { Continuous = 1, Gap = 2, BlackMark = 3 };

struct LabelSetup {
    int speed = 4;
    int darkness = 8;
    int widthMm = 60;
    int pageCount = 1;
    int copies = 1;
    int stopPositionMm = 2;
    PaperType paperType = PaperType::Gap;
    double heightMm = 50.0;
    double gapMm = 2.0;
    double extraMm = 0.0;
    bool directThermal = true;
    int offsetXDots = 0;
    int offsetYDots = 0;
    int rightOffsetDots = 0;
    int startOffsetDots = 0;
};

// A whole decimal integer with an optional minus sign; nullopt for anything else.
std::optional<int> parseInteger(std::string_view text);

// The fields of a command's arguments; empty fields stay, so "a,,b" has three.
std::vector<std::string_view> splitAtCommas(std::string_view text);

// A fresh printer of the given resolution: its factory offsets are whole fractions of a
// millimetre, so they read back differently at each resolution.
LabelSetup factorySetup(int dotsPerMm);

// Applies one command line (without its CR LF) when it is a well-formed setup command;
// false for anything else, which leaves the setup as it was.
bool applySetupCommand(LabelSetup &setup, std::string_view command);

} // namespace vprinter
