// vprinter: a label printer on 127.0.0.1 that records what it is sent, applies the setup
// commands and answers the configuration query.
#include "Options.h"
#include "Server.h"

#include <cstdio>

int main(int argc, char **argv) {
    std::string error;
    auto options = vprinter::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr,
                     "vprinter: %s\nusage: vprinter [--port N] [--log FILE] [--model NAME] "
                     "[--dpi 200|300|600] [--serial S]\n",
                     error.c_str());
        return 2;
    }
    return vprinter::runServer(*options);
}
