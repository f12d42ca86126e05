#include "TextConsole.h"

#include <QByteArray>

// A program's standard streams are its terminal's already.
void useParentConsole() {}

void useTextOnlyPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
