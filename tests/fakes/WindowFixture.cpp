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
