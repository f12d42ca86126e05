// The arguments that name a fleet, the same in every program that works one.
#pragma once

#include "fleet/Fleet.h"

namespace CLI {
class App;
}

// Several printers wherever one is taken: repeated, from a file, or as network ranges.
void addPrinters(CLI::App *command, FleetOptions &fleet);
