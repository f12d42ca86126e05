#include "AppTitle.h"
#include "FrmMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>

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

// Drawn from the same picture the desktop's menu shows, at the sizes window managers ask for.
QIcon applicationIcon() {
    QSvgRenderer renderer(QStringLiteral(":/tarnwick-support.svg"));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

int main(int argc, char *argv[]) {
    if (asksForTextOnly(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(); // exits
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion(); // exits

    QIcon icon = applicationIcon();
    QApplication::setWindowIcon(icon);
    TFrmSample form;
    form.setWindowIcon(icon);
    form.adjustSize();
    form.move(form.screen()->availableGeometry().center() - form.rect().center());
    form.show();
    return QApplication::exec();
}
