#pragma once

#include <functional>

class Dialogs;
class QWidget;

// Runs one event handler to its end under the busy cursor. An error it raises ends it and is
// shown as the application's error report; nothing escapes into the event loop.
void runGuarded(Dialogs &dialogs, QWidget *owner, const std::function<void()> &handler);
