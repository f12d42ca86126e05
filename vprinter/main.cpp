// vprinter: a label printer on 127.0.0.1 that records what it is sent, applies the setup
// commands, answers the queries and draws every label it prints.
#include "Options.h"
#include "Server.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv) {
    std::string error;
    auto options = vprinter::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr,
                     "vprinter: %s\nusage: vprinter [--port N] [--log FILE] [--labels DIR] "
                     "[--model NAME] [--dpi 200|300|600] [--serial S]\n",
                     error.c_str());
        return 2;
    }
    // Text is drawn with Qt's fonts, which need an application but never a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    if (!options->labelsDirectory.empty() &&
        !QDir().mkpath(QString::fromStdString(options->labelsDirectory))) {
        std::fprintf(stderr, "vprinter: cannot create %s\n", options->labelsDirectory.c_str());
        return 1;
    }
    return vprinter::runServer(*options);
}
