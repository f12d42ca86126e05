#include "WindowFixture.h"

#include <QAbstractButton>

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

QString WindowTest::status() const {
    return find<QLabel>("Mesinfo")->text();
}

QString WindowTest::stamp() const {
    return statusTimeStamp(platform.clock->when);
}

void WindowTest::forgetCalls() {
    fake_pelcom::clearCalls();
}
