#include "FPrinter.h"
#include "NumberText.h"

#include <QLocale>

namespace {

int32_t sendWithValue(const char *prefix, int32_t n) {
    return PrnSendCommand(prefix + std::to_string(n));
}

// The user's locale decides the separator, as on the label page; the ones in use are ASCII.
std::string oneDecimal(long double value) {
    return FormatOneDecimal(value, QLocale().decimalPoint().front()).toLatin1().toStdString();
}

} // namespace

int32_t PrnSetLabelHeightGap(int32_t paperType, long double height, long double gap,
                             long double extra) {
    std::string command = "^Q" + oneDecimal(height);
    switch (paperType) {
    case 0:
        command += ",0," + oneDecimal(extra);
        break;
    case 1:
        command += "," + oneDecimal(gap);
        break;
    case 2:
        command += "," + oneDecimal(gap) + "," + oneDecimal(extra);
        break;
    default:
        // No paper type, no command: nothing was asked of the printer, so nothing failed.
        return 1;
    }
    return PrnSendCommand(command);
}

int32_t PrnSetLabelWidth(int32_t n) {
    return sendWithValue("^W", n);
}

int32_t PrnSetDarkness(int32_t n) {
    return sendWithValue("^H", n);
}

int32_t PrnSetSpeed(int32_t n) {
    return sendWithValue("^S", n);
}

int32_t PrnSetPageCount(int32_t n) {
    return sendWithValue("^P", n);
}

int32_t PrnSetCopyCount(int32_t n) {
    return sendWithValue("^C", n);
}

int32_t PrnSetOffsetX(int32_t n) {
    return sendWithValue("~S,OFFSETX,", n);
}

int32_t PrnSetOffsetY(int32_t n) {
    return sendWithValue("~S,OFFSETY,", n);
}

int32_t PrnSetRightOffset(int32_t n) {
    return sendWithValue("^R", n);
}

int32_t PrnSetStartOffset(int32_t n) {
    return sendWithValue("~Q", n);
}

int32_t PrnSetStopPosition(int32_t n) {
    return sendWithValue("^E", n);
}
