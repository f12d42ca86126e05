#include "AppTitle.h"
#include "FrmMain.h"
#include "ProgramWindow.h"
#include "TextConsole.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kUsageError = 2;

// Help and version are text on the terminal: they need no display.
bool asksForTextOnly(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[]) {
    // Any argument may end in text for the terminal: help, version or a usage error.
    if (argc > 1)
        useParentConsole();
    if (asksForTextOnly(argc, argv))
        useTextOnlyPlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));

    // Qt's own options (-platform, -style, ...) were taken out by QApplication.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Set up, test and maintain Tarnwick thermal label printers."));
    parser.addHelpOption();
    parser.addVersionOption();
    if (!parser.parse(QApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        QString error = parser.positionalArguments().isEmpty()
                            ? parser.errorText()
                            : QStringLiteral("Unexpected argument '%1'.")
                                  .arg(parser.positionalArguments().first());
        std::fprintf(stderr, "tarnwick-support: %s\nTry 'tarnwick-support --help'.\n",
                     qPrintable(error));
        return kUsageError;
    }
    // Written here rather than by the parser, which on Windows may show them in a message box.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", qPrintable(QApplication::applicationName()),
                    qPrintable(QApplication::applicationVersion()));
        return 0;
    }

    TFrmSample form;
    openProgramWindow(form);
    return QApplication::exec();
}
