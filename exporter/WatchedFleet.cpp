#include "WatchedFleet.h"

#include "configuration/ConfigurationFile.h"
#include "fleet/Fleet.h"
#include "fleet/Session.h"

#include <map>

namespace {

struct Source {
    FleetOptions fleet;
    std::shared_ptr<const Profile> profile;
    bool grouped = true;
};

std::optional<std::vector<Source>> sourcesOf(Session &session, const ExporterOptions &options) {
    std::vector<Source> sources;
    std::shared_ptr<const Profile> everyOther;
    for (const ProfileOption &option : options.profiles) {
        std::string error;
        std::optional<Configuration> configuration =
            loadConfigurationFile(option.profileFile, error);
        if (!configuration) {
            session.complain(error);
            return std::nullopt;
        }
        auto profile =
            std::make_shared<const Profile>(Profile{option.profileFile, std::move(*configuration)});
        if (!option.printersFile.empty()) {
            FleetOptions group = options.fleet;
            group.printers.clear();
            group.printersFile = option.printersFile;
            sources.push_back({std::move(group), std::move(profile)});
        } else if (everyOther) {
            session.complain("--profile " + option.profileFile + ": " + everyOther->file +
                             " is already the profile of the printers in no group; give "
                             "FILE=PRINTERS for a group");
            return std::nullopt;
        } else {
            everyOther = std::move(profile);
        }
    }
    // Last, so that a printer of a group is compared with its group's profile.
    if (!options.fleet.printers.empty() || !options.fleet.printersFile.empty())
        sources.push_back(Source{options.fleet, everyOther, false});
    if (sources.empty()) {
        session.complain("no printer named: give printers, --printers FILE or --profile "
                         "FILE=PRINTERS");
        return std::nullopt;
    }
    return sources;
}

} // namespace

std::optional<std::vector<WatchedPrinter>> watchedPrinters(Session &session,
                                                           const ExporterOptions &options) {
    const std::optional<std::vector<Source>> sources = sourcesOf(session, options);
    if (!sources)
        return std::nullopt;
    std::vector<WatchedPrinter> watched;
    std::map<std::string, const Profile *> seen;
    for (const Source &source : *sources) {
        const std::optional<PrinterList> list = printersNamed(session, source.fleet);
        if (!list)
            return std::nullopt;
        PrinterList::Walk walk(*list);
        while (std::optional<PrinterName> name = walk.next()) {
            const auto [at, added] = seen.emplace(name->text, source.profile.get());
            if (added) {
                watched.push_back({std::move(*name), source.profile});
            } else if (source.grouped && at->second != source.profile.get()) {
                session.complain(name->text + " is in the groups of both " + at->second->file +
                                 " and " + source.profile->file + "; name it in one group");
                return std::nullopt;
            }
        }
    }
    return watched;
}
