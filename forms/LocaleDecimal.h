// The label page writes and reads its decimals with the separator of the user's locale.
#pragma once

#include <QChar>
#include <QLocale>

inline QChar localeDecimalSeparator() {
    return QLocale().decimalPoint().front();
}
