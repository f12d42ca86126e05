#include "fleet/FleetArguments.h"

#include <CLI/CLI.hpp>

void addPrinters(CLI::App *command, FleetOptions &fleet) {
    command->add_option(
        "PRINTER", fleet.printers,
        "printers, or IPv4 ranges such as 10.1.4.0/24; each printer is worked once");
    command
        ->add_option("--printers", fleet.printersFile,
                     "more printers, one a line (# comments, blank lines); - reads standard input")
        ->type_name("FILE");
    command->add_option("--jobs", fleet.jobs, "at most N printers at a time (default 32)")
        ->type_name("N")
        ->check(CLI::Range(1, 1024));
    command->add_flag("--force", fleet.force, "take ranges of more than 4096 addresses in all");
}
