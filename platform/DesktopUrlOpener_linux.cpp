#include "SystemServices.h"

#include <QDesktopServices>

// The desktop has one action for an address: its default browser. The verb exists for the
// Windows shell, where "open" and the default action can differ.
void DesktopUrlOpener::open(QWidget *, const QString &, const QUrl &url) {
    QDesktopServices::openUrl(url);
}
