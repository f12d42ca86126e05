// tarnwick, the command line: every printer action of the window, for scripts.
#include "commands/CommandLine.h"

#include <QCoreApplication>

int main(int argc, char **argv) {
    // Qt Core only: files, JSON and the code page; no window, no widgets.
    QCoreApplication application(argc, argv);
    return runCommandLine(argc, argv);
}
