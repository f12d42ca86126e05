// The printers an exporter watches, each once, each with the known-good configuration it is
// compared with, if any.
#pragma once

#include "ExporterOptions.h"
#include "configuration/Configuration.h"
#include "names/PrinterName.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Session;

struct Profile {
    std::string file;
    Configuration configuration;
};

struct WatchedPrinter {
    PrinterName name;
    std::shared_ptr<const Profile> profile; // null: compared with nothing
};

// The printers of each profile's printers file, then the others named, in order, each with its
// group's profile or else the profile of the printers in no group; nothing after complaining of
// a file, name or range that cannot be taken, of no printer at all, or of a printer in two
// groups of different profiles.
std::optional<std::vector<WatchedPrinter>> watchedPrinters(Session &session,
                                                           const ExporterOptions &options);
