#include "WindowFixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

void sendKey(QWidget *widget, int key, const QString &text) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(widget, &event);
    }
}

} // namespace

const std::string kPrinterConfigReply = "^S3;^H10;^W54;^P1;^C1;^E0;^R0;~Q0;^D300;^B0;^F0;^G0;^K0;"
                                        "^M0;^AT;^Q1,40.0,3.0,0.0;^N0\r\n"
                                        "TW-3412 V1.06 build 2026\r\n"
                                        "USB S/N:  TWV0001234\r\n"
                                        "Resolution  300 dpi\r\n"
                                        "Horizontal Offset  0\r\n"
                                        "Vertical Offset  0\r\n"
                                        "Right Offset  0\r\n"
                                        "Start Offset  0\r\n"
                                        "IP  192.168.1.40 static\r\n";

void WindowTest::SetUp() {
    fake_pelcom::reset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void WindowTest::TearDown() {
    form.reset();
    QLocale::setDefault(QLocale::system());
}

TFrmSample &WindowTest::createForm() {
    form = std::make_unique<TFrmSample>(platform.services());
    return *form;
}

void WindowTest::click(const char *buttonName) const {
    if (auto *button = find<QAbstractButton>(buttonName))
        button->click();
}

void WindowTest::trigger(const char *actionName) const {
    if (auto *action = find<QAction>(actionName))
        action->trigger();
}

void WindowTest::type(QWidget *widget, const QString &keys) {
    for (QChar key : keys)
        sendKey(widget, key.toUpper().unicode(), QString(key));
}

void WindowTest::pressReturn(QWidget *widget) {
    sendKey(widget, Qt::Key_Return, QStringLiteral("\r"));
}

QString WindowTest::status() const {
    return find<QLabel>("Mesinfo")->text();
}

QString WindowTest::stamp() const {
    return statusTimeStamp(platform.clock->when);
}

void WindowTest::forgetCalls() {
    fake_pelcom::clearCalls();
}
