// vprinter: a label printer on 127.0.0.1, or a fleet of them on loopback addresses, that records
// what it is sent, applies the setup commands, answers the queries and draws every label it
// prints.
#include "server/Options.h"
#include "server/Server.h"

#include "StartupRuntimeFolder.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char *kUsage =
    "usage: %s [--port N] [--log FILE] [--labels DIR] [--model NAME] [--dpi 200|300|600]\n"
    "       [--serial S] [--fault MODE[@INDEXES]]... [--fleet N [--fleet-address FIRST]]\n";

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
    "  --version       show the version and exit\n\n"
    "A fleet: N printers in one process, for tests and benchmarks.\n"
    "  --fleet N       play N printers (1 to 4096), numbered from 1; each prints\n"
    "                  \"vprinter listening on ADDRESS:PORT serial SERIAL\", then the program\n"
    "                  prints \"vprinter fleet ready N\"\n"
    "  --fleet-address FIRST\n"
    "                  printer K listens on FIRST + K - 1 (default 127.0.0.1, so 127.0.0.K)\n"
    "  --port P        the port of every printer (default 9100); 0: each a free port, all on\n"
    "                  127.0.0.1 unless --fleet-address is given\n"
    "  --serial S      printer 1's serial, counted on by its trailing number (default\n"
    "                  TWF0000001: TWF0000001, TWF0000002, ...); letters, digits, - and _\n"
    "  --model, --dpi  the same for every printer; without both, the models take turns:\n"
    "                  TW-3412 (300 dpi), TW-2408 (200), TW-6024 (600), TWR-314 (300)\n"
    "  --fault MODE@INDEXES\n"
    "                  the fault for printers such as 3,7 or 1-4 only; repeatable, the last\n"
    "                  that names a printer wins; without @ for all\n"
    "  --log FILE      each printer's bytes to FILE.SERIAL\n"
    "  --labels DIR    each printer's labels to DIR/SERIAL/label-NNNN.png\n"
    "Printer K leaves the factory with darkness 8 + (K-1) mod 8 and a label width of\n"
    "60 + 10 * ((K-1) mod 5) mm; its own setup commands change only its own setup.\n";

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
    auto runtime = std::make_unique<StartupRuntimeFolder>();
    QGuiApplication application(qtArgc, argv);
    runtime.reset();
    return vprinter::runServer(*options);
}
