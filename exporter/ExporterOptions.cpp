#include "ExporterOptions.h"

#include "fleet/FleetArguments.h"
#include "fleet/Session.h"
#include "names/Ipv4Address.h"

#include <CLI/CLI.hpp>

#include <arpa/inet.h>

#include <charconv>
#include <cmath>
#include <iostream>

namespace {

constexpr const char *kDescription =
    "tarnwick-exporter: polls Tarnwick label printers on an interval and serves what the last "
    "poll found at /metrics, in Prometheus's text format. A scrape never reaches a printer.";

// Longer than a day is most likely a slip of the unit.
constexpr double kLongestIntervalSeconds = 86400;

// Seconds with a point whatever the locale, which the application object takes from the
// environment.
std::optional<double> intervalSeconds(const std::string &text) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds <= 0 || seconds > kLongestIntervalSeconds)
        return std::nullopt;
    return seconds;
}

std::string intervalProblem(const std::string &text) {
    return intervalSeconds(text) ? ""
                                 : "expected seconds, more than 0 and at most 86400, such as 60 "
                                   "or 0.5";
}

std::optional<ProfileOption> profileOption(const std::string &text) {
    const std::size_t equals = text.find('=');
    if (equals == 0 || equals + 1 == text.size())
        return std::nullopt;
    if (equals == std::string::npos)
        return ProfileOption{text, ""};
    return ProfileOption{text.substr(0, equals), text.substr(equals + 1)};
}

} // namespace

std::optional<ListenAddress> parseListenAddress(const std::string &text) {
    const std::size_t colon = text.rfind(':');
    const std::string port = colon == std::string::npos ? "" : text.substr(colon + 1);
    // 0 is any free port, which the first line then names.
    if (port != "0" && !validPort(port))
        return std::nullopt;
    std::string host = text.substr(0, colon);
    const bool bracketed = host.size() > 2 && host.front() == '[' && host.back() == ']';
    if (bracketed)
        host = host.substr(1, host.size() - 2);
    in6_addr v6{};
    const bool valid =
        bracketed ? inet_pton(AF_INET6, host.c_str(), &v6) == 1 : parseIpv4(host).has_value();
    if (!valid)
        return std::nullopt;
    return ListenAddress{host, std::stoi(port)};
}

ParsedArguments parseExporterArguments(int argc, char **argv) {
    CLI::App app(std::string(kDescription) +
                     " Printers are named as tarnwick names them: " + kPrinterNameForms + ".",
                 "tarnwick-exporter");
    app.set_version_flag("--version", "tarnwick-exporter " TARNWICK_VERSION);
    app.footer("Exit status: 0 when ended by SIGTERM or SIGINT, 1 when it cannot listen, 2 for "
               "bad arguments or files.");
    ExporterOptions options;
    addPrinters(&app, options.fleet);
    std::vector<std::string> profiles;
    app.add_option("--profile", profiles,
                   "compare each printer with a known-good configuration file; FILE=PRINTERS "
                   "for the printers of a printers file, which are watched too (repeatable)")
        ->type_name("FILE[=PRINTERS]");
    std::string interval = "60";
    app.add_option("--interval", interval, "seconds from the start of one poll to the next")
        ->type_name("SECONDS")
        ->capture_default_str()
        ->check(CLI::Validator(intervalProblem, ""));
    app.add_option("--listen", options.listen, "where to serve /metrics")
        ->type_name("ADDRESS:PORT")
        ->capture_default_str()
        ->check(CLI::Validator(
            [](std::string &text) {
                return parseListenAddress(text)
                           ? std::string()
                           : "expected an IPv4 address or [IPv6] and a port, such as " +
                                 std::string(kDefaultListen);
            },
            ""));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &error) {
        const int status = app.exit(error);
        return {std::nullopt, status == 0 ? kSuccess : kBadUsage};
    }
    options.interval = std::chrono::milliseconds(std::llround(*intervalSeconds(interval) * 1000));
    for (const std::string &text : profiles) {
        const std::optional<ProfileOption> profile = profileOption(text);
        if (!profile) {
            std::cerr << "tarnwick-exporter: --profile " << text
                      << ": expected FILE or FILE=PRINTERS\n";
            return {std::nullopt, kBadUsage};
        }
        options.profiles.push_back(*profile);
    }
    return {std::move(options), kSuccess};
}
