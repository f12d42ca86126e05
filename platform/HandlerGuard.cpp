#include "HandlerGuard.h"

#include "OverrideCursor.h"
#include "PlatformServices.h"

#include <exception>

void runGuarded(Dialogs &dialogs, QWidget *owner, const std::function<void()> &handler) {
    QString failure;
    {
        OverrideCursor busy(Qt::WaitCursor);
        try {
            handler();
            return;
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        } catch (...) {
            failure = QStringLiteral("Unknown error");
        }
    }
    showErrorReport(dialogs, owner, failure);
}
