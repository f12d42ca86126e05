/*
 * Parses setup commands and writes their values into a LabelSetup. applySetupCommand tries the two
 * exact print mode commands, then the paper command, then a table that ties a prefix to an integer
 * member. Values are parsed completely before the setup is touched, so a malformed command changes
 * nothing. The comma splitter and the integer parser are shared with the code that reads label
 * elements.
 */
#include "protocol/LabelSetup.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace vprinter {
namespace {

struct IntegerCommand {
    std::string_view prefix;
    int LabelSetup::*field;
};

// The first matching prefix decides, so no entry may be the beginning of a later one. The offset
// entries include their last comma, leaving only the number to parse.
constexpr std::array<IntegerCommand, 10> kIntegerCommands{{
    {"^W", &LabelSetup::widthMm},
    {"^H", &LabelSetup::darkness},
    {"^S", &LabelSetup::speed},
    {"^P", &LabelSetup::pageCount},
    {"^C", &LabelSetup::copies},
    {"~S,OFFSETX,", &LabelSetup::offsetXDots},
    {"~S,OFFSETY,", &LabelSetup::offsetYDots},
    {"^R", &LabelSetup::rightOffsetDots},
    {"~Q", &LabelSetup::startOffsetDots},
    {"^E", &LabelSetup::stopPositionMm},
}};

// The fixed format stops at an exponent, so "1e3" leaves characters over and is refused.
// from_chars does accept "inf" and "nan", hence the test for a finite value.
std::optional<double> parseMillimetres(std::string_view text) {
    double value = 0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// ^Q<height>,0,<extra> continuous; ^Q<height>,<gap> gap labels; ^Q<height>,<gap>,<extra>
// black marks. The literal middle "0" is what tells continuous stock from a mark of 0.0 mm.
bool applyPaperCommand(LabelSetup &setup, std::string_view arguments) {
    std::vector<std::string_view> parts = splitAtCommas(arguments);
    if (parts.size() != 2 && parts.size() != 3)
        return false;
    // Numbers are collected here first, so that a bad third field cannot leave a half-changed
    // setup.
    std::array<double, 3> values{0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto value = parseMillimetres(parts[i]);
        if (!value)
            return false;
        values[i] = *value;
    }
    // "50,2" is gap stock, "50,0,1" continuous and "50,0.0,1" black marks: the text of the field
    // is compared, not its value.
    if (parts.size() == 2)
        setup.paperType = PaperType::Gap;
    else
        setup.paperType = parts[1] == "0" ? PaperType::Continuous : PaperType::BlackMark;
    setup.heightMm = values[0];
    setup.gapMm = values[1];
    setup.extraMm = values[2];
    return true;
}

} // namespace

std::vector<std::string_view> splitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t comma = text.find(',', start);
        // For the last field comma is npos, and the oversized length makes substr take the rest.
        // Empty text thus gives one empty field.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

std::optional<int> parseInteger(std::string_view text) {
    int value = 0;
    // Reading must reach the end of the text, so "12x" and "+5" both fail.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

LabelSetup factorySetup(int dotsPerMm) {
    LabelSetup setup;
    // With 12 dots per mm the offsets become 6, -3 and 12.
    setup.offsetXDots = dotsPerMm / 2;
    setup.offsetYDots = -dotsPerMm / 4;
    setup.startOffsetDots = dotsPerMm;
    return setup;
}

bool applySetupCommand(LabelSetup &setup, std::string_view command) {
    if (command == "^AT" || command == "^AD") {
        setup.directThermal = command == "^AD";
        return true;
    }
    if (command.starts_with("^Q"))
        return applyPaperCommand(setup, command.substr(2));
    for (const IntegerCommand &integerCommand : kIntegerCommands) {
        if (!command.starts_with(integerCommand.prefix))
            continue;
        auto value = parseInteger(command.substr(integerCommand.prefix.size()));
        if (!value)
            return false;
        setup.*integerCommand.field = *value;
        return true;
    }
    return false;
}

} // namespace vprinter
