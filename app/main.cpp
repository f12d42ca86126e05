#include "AppTitle.h"
#include "FrmMain.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    TFrmSample form;
    form.adjustSize();
    form.move(form.screen()->availableGeometry().center() - form.rect().center());
    form.show();
    return QApplication::exec();
}
