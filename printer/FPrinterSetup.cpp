#include "FPrinter.h"
#include "SetupCommands.h"

#include <QLocale>

using namespace setup_commands;

// The user's locale decides the separator, as on the label page.
int32_t PrnSetLabelHeightGap(int32_t paperType, long double height, long double gap,
                             long double extra) {
    const auto command =
        labelHeightGap(paperType, height, gap, extra, QLocale().decimalPoint().front());
    // No paper type, no command: nothing was asked of the printer, so nothing failed.
    return command ? PrnSendCommand(*command) : 1;
}

int32_t PrnSetLabelWidth(int32_t n) {
    return PrnSendCommand(withValue(kLabelWidth, n));
}

int32_t PrnSetDarkness(int32_t n) {
    return PrnSendCommand(withValue(kDarkness, n));
}

int32_t PrnSetSpeed(int32_t n) {
    return PrnSendCommand(withValue(kSpeed, n));
}

int32_t PrnSetPageCount(int32_t n) {
    return PrnSendCommand(withValue(kPageCount, n));
}

int32_t PrnSetCopyCount(int32_t n) {
    return PrnSendCommand(withValue(kCopyCount, n));
}

int32_t PrnSetOffsetX(int32_t n) {
    return PrnSendCommand(withValue(kOffsetX, n));
}

int32_t PrnSetOffsetY(int32_t n) {
    return PrnSendCommand(withValue(kOffsetY, n));
}

int32_t PrnSetRightOffset(int32_t n) {
    return PrnSendCommand(withValue(kRightOffset, n));
}

int32_t PrnSetStartOffset(int32_t n) {
    return PrnSendCommand(withValue(kStartOffset, n));
}

int32_t PrnSetStopPosition(int32_t n) {
    return PrnSendCommand(withValue(kStopPosition, n));
}
