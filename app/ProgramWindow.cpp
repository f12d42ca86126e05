#include "ProgramWindow.h"

#include "ApplicationIcon.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void openProgramWindow(QWidget &window) {
    const QIcon icon = applicationIcon();
    QApplication::setWindowIcon(icon);
    window.setWindowIcon(icon);
    window.adjustSize();
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
}
