// vprinter: a label printer on 127.0.0.1 that records what it is sent, applies the setup
// commands, answers the queries and draws every label it prints.
#include "server/Options.h"
#include "server/Server.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char *kUsage = "usage: %s [--port N] [--log FILE] [--labels DIR] [--model NAME] "
                               "[--dpi 200|300|600] [--serial S] [--fault MODE]\n";

constexpr const char *kHelp =
    "A label printer on 127.0.0.1: records what it is sent, applies the setup commands,\n"
    "answers the status queries and draws each printed label. Prints\n"
    "\"vprinter listening on 127.0.0.1:PORT\" once it listens.\n\n"
    "  --port N        listen on port N (0, the default: any free port)\n"
    "  --log FILE      append everything received to FILE\n"
    "  --labels DIR    draw each printed label into DIR/label-NNNN.png\n"
    "  --model NAME    model name in the configuration reply\n"
    "  --dpi D         resolution: 200, 300 (default) or 600\n"
    "  --serial S      serial number in the configuration reply\n"
    "  --fault MODE    misbehave on purpose, to test the peers: close-at-accept,\n"
    "                  close-mid-reply, trickle:MS (each reply byte MS ms after the last),\n"
    "                  flood, silent, reset-after:BYTES, stop-reading\n"
    "  --help          show this and exit\n"
    "  --version       show the version and exit\n";

// Only where an option name stands, so "--log --help" still names a log file.
bool optionGiven(const std::vector<std::string> &arguments, const char *name) {
    for (std::size_t i = 0; i < arguments.size(); i += 2)
        if (arguments[i] == name)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv) {
    // Installed, it is tarnwick-vprinter.
    std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "";
    if (program.empty())
        program = "vprinter";
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (optionGiven(arguments, "--help") || optionGiven(arguments, "-h")) {
        std::printf(kUsage, program.c_str());
        std::printf("\n%s", kHelp);
        return 0;
    }
    if (optionGiven(arguments, "--version")) {
        std::printf("%s %s\n", program.c_str(), TARNWICK_VERSION);
        return 0;
    }
    std::string error;
    auto options = vprinter::parseOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        std::fprintf(stderr, kUsage, program.c_str());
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
