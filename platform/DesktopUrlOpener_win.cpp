#include "SystemServices.h"

#include <QWidget>

#include <windows.h>

#include <shellapi.h> // needs windows.h first

// The shell reports nothing the window would show, so its result is not looked at.
void DesktopUrlOpener::open(QWidget *owner, const QString &verb, const QUrl &url) {
    const HWND window = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    const QByteArray operation = verb.toLatin1();
    ShellExecuteA(window, verb.isEmpty() ? nullptr : operation.constData(),
                  url.toEncoded().constData(), nullptr, nullptr, SW_SHOWNORMAL);
}
