#include "SetupCommands.h"

#include "ConfigReply.h"
#include "NumberText.h"

#include <iterator>

namespace setup_commands {
namespace {

// The separators in use are ASCII.
std::string oneDecimal(long double value, QChar decimalSeparator) {
    return FormatOneDecimal(value, decimalSeparator).toLatin1().toStdString();
}

} // namespace

std::optional<std::string> labelHeightGap(int32_t paperType, long double heightMm,
                                          long double gapMm, long double extraMm,
                                          QChar decimalSeparator) {
    std::string command = "^Q" + oneDecimal(heightMm, decimalSeparator);
    switch (paperType) {
    case 0:
        return command + ",0," + oneDecimal(extraMm, decimalSeparator);
    case 1:
        return command + "," + oneDecimal(gapMm, decimalSeparator);
    case 2:
        return command + "," + oneDecimal(gapMm, decimalSeparator) + "," +
               oneDecimal(extraMm, decimalSeparator);
    default:
        return std::nullopt;
    }
}

std::string withValue(const char *prefix, int32_t value) {
    return prefix + std::to_string(value);
}

} // namespace setup_commands

std::vector<std::string> labelSetupCommands(const LabelSetup &setup, QChar decimalSeparator) {
    using namespace setup_commands;
    std::vector<std::string> commands;
    if (auto heightGap = labelHeightGap(setup.paperType, setup.heightMm, setup.gapMm, setup.extraMm,
                                        decimalSeparator))
        commands.push_back(*heightGap);
    const long double factor = setup.dotsPerMm;
    const std::pair<const char *, int32_t> values[] = {
        {kLabelWidth, setup.widthMm},
        {kDarkness, setup.darkness},
        {kSpeed, setup.speed},
        {kPageCount, setup.pageCount},
        {kCopyCount, setup.copyCount},
        {kOffsetX, TruncateToInt(setup.offsetXMm * factor)},
        {kOffsetY, TruncateToInt(setup.offsetYMm * factor)},
        {kRightOffset, TruncateToInt(setup.rightOffsetMm * factor)},
        {kStartOffset, TruncateToInt(setup.startOffsetMm * factor)},
        {kStopPosition, TruncateToInt(setup.stopPositionMm)},
    };
    for (const auto &[prefix, value] : values)
        commands.push_back(withValue(prefix, value));
    if (setup.printMethod >= 0 &&
        setup.printMethod < static_cast<int>(std::size(kPrintMethodCommands)))
        commands.push_back(kPrintMethodCommands[setup.printMethod]);
    return commands;
}
