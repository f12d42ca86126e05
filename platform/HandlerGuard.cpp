#include "HandlerGuard.h"

#include "PlatformServices.h"

#include <QApplication>
#include <QCursor>

#include <exception>

namespace {

class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

void runGuarded(Dialogs &dialogs, QWidget *owner, const std::function<void()> &handler) {
    QString failure;
    {
        BusyCursor busy;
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
