// What tarnwick-exporter is asked to do: the fleet, its profiles, how often, and where to serve.
#pragma once

#include "fleet/Fleet.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char *kDefaultListen = "127.0.0.1:10917";
inline constexpr double kDefaultIntervalSeconds = 60;

struct ProfileOption {
    std::string profileFile;
    std::string printersFile; // empty: the printers in no group
};

struct ExporterOptions {
    FleetOptions fleet;
    std::vector<ProfileOption> profiles;
    std::chrono::milliseconds interval{static_cast<int>(kDefaultIntervalSeconds * 1000)};
    std::string listen = kDefaultListen;
};

// The options, or the exit status after --help, --version or one line on what is wrong.
struct ParsedArguments {
    std::optional<ExporterOptions> options;
    int status = 0;
};
ParsedArguments parseExporterArguments(int argc, char **argv);

// "ADDRESS:PORT" with an IPv4 address or [IPv6]; nothing when it is not that.
struct ListenAddress {
    std::string host;
    int port = 0;
};
std::optional<ListenAddress> parseListenAddress(const std::string &text);
