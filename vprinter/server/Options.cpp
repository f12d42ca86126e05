/*
 * Turns the command line into one PrinterOptions per printer, which runServer then starts in
 * order. A first pass reads name and value pairs in whatever order they come and checks each value
 * alone; what depends on several options is checked after it. From there one path builds a single
 * printer and the other a fleet, where each printer takes its serial, address, setup and faults
 * from its number. The first error ends parsing with a message and no options.
 */
#include "server/Options.h"

#include "protocol/LabelSetup.h"
#include "server/Fleet.h"

namespace vprinter {
namespace {

constexpr const char *kDefaultSerial = "TWV0001234";
// The whole of 127.0.0.0/8 is this machine; its first and last address are not printers'.
constexpr uint32_t kFirstLoopback = 0x7f000001;
constexpr uint32_t kLastLoopback = 0x7ffffffe;

// A fault and the printers it is for: ranges of numbers from 1, inclusive; empty for all.
struct FaultRule {
    // The argument as typed, kept because a range past the end of the fleet is noticed only after
    // all options are read, and the message then quotes it.
    std::string text;
    Fault fault;
    std::vector<std::pair<int, int>> ranges;

    bool covers(int number) const {
        if (ranges.empty())
            return true;
        for (const auto &[low, high] : ranges)
            if (number >= low && number <= high)
                return true;
        return false;
    }
};

// "3,7", "1-4", "1-4,9".
bool parseIndexes(std::string_view text, std::vector<std::pair<int, int>> &ranges) {
    for (std::string_view item : splitAtCommas(text)) {
        const std::size_t dash = item.find('-');
        // Without a dash, substr takes the whole item and high copies low, so "3" becomes the
        // range 3 to 3 and "1-4" stays 1 to 4. A reversed range such as "4-1" is refused, so later
        // code can rely on 1 <= low <= high.
        auto low = parseInteger(item.substr(0, dash));
        auto high = dash == std::string_view::npos ? low : parseInteger(item.substr(dash + 1));
        if (!low || !high || *low < 1 || *high < *low)
            return false;
        ranges.emplace_back(*low, *high);
    }
    return true;
}

// MODE, or MODE@INDEXES for some printers of a fleet.
std::optional<FaultRule> parseFaultRule(const std::string &text, std::string &error) {
    FaultRule rule;
    rule.text = text;
    const std::size_t at = text.find('@');
    // With no "@", at is npos and substr yields the whole text, so a plain mode and one with
    // indexes take the same path.
    auto fault = parseFault(text.substr(0, at));
    if (!fault) {
        error = "--fault needs close-at-accept, close-mid-reply, trickle:MS, flood, silent, "
                "reset-after:BYTES or stop-reading, optionally followed by @INDEXES";
        return std::nullopt;
    }
    rule.fault = *fault;
    if (at != std::string::npos &&
        !parseIndexes(std::string_view(text).substr(at + 1), rule.ranges)) {
        error = "--fault " + text + ": INDEXES are printer numbers from 1, such as 3,7 or 1-4";
        return std::nullopt;
    }
    return rule;
}

} // namespace

// Plain modes must match the whole text, while counted ones match by prefix and read the rest as
// their value: "trickle:250" gives Trickle with 250. A value that is not a number from 0 to 600000
// fails at once, without trying further names.
std::optional<Fault> parseFault(const std::string &text) {
    using Mode = Fault::Mode;
    const std::pair<const char *, Mode> plain[] = {
        {"close-at-accept", Mode::CloseAtAccept},
        {"close-mid-reply", Mode::CloseMidReply},
        {"flood", Mode::Flood},
        {"silent", Mode::Silent},
        {"stop-reading", Mode::StopReading},
    };
    for (const auto &[name, mode] : plain)
        if (text == name)
            return Fault{mode, 0};
    const std::pair<const char *, Mode> counted[] = {{"trickle:", Mode::Trickle},
                                                     {"reset-after:", Mode::ResetAfter}};
    for (const auto &[prefix, mode] : counted) {
        const std::string_view name(prefix);
        if (text.compare(0, name.size(), name) != 0)
            continue;
        auto value = parseInteger(std::string_view(text).substr(name.size()));
        if (!value || *value < 0 || *value > 600000)
            return std::nullopt;
        return Fault{mode, *value};
    }
    return std::nullopt;
}

std::string defaultModel(int dpi) {
    switch (dpi) {
    case 200:
        return "TW-2408";
    case 600:
        return "TW-6024";
    // Also the answer for 300, the resolution a single printer gets when none is given.
    default:
        return "TW-3412";
    }
}

// The optionals tell an option that was not given from one given with its default value, which
// matters below: a fleet's models depend on whether --dpi or --model was named at all. A repeated
// option replaces its earlier value, except --fault, whose rules add up in the order given.
std::optional<Options> parseOptions(const std::vector<std::string> &arguments, std::string &error) {
    std::optional<int> port;
    std::optional<int> dpi;
    std::optional<int> fleet;
    std::optional<uint32_t> fleetAddress;
    std::optional<std::string> model;
    std::optional<std::string> serial;
    std::string logPath;
    std::string labelsDirectory;
    std::vector<FaultRule> faults;
    // Every option takes exactly one value, so names sit at even indexes and a name at the end of
    // the list has lost its value.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string &name = arguments[i];
        if (i + 1 >= arguments.size()) {
            error = "missing value after " + name;
            return std::nullopt;
        }
        const std::string &value = arguments[i + 1];
        if (name == "--port") {
            port = parseInteger(value);
            if (!port || *port < 0 || *port > 65535) {
                error = "--port needs a number from 0 to 65535";
                return std::nullopt;
            }
        } else if (name == "--dpi") {
            dpi = parseInteger(value);
            if (!dpi || (*dpi != 200 && *dpi != 300 && *dpi != 600)) {
                error = "--dpi needs 200, 300 or 600";
                return std::nullopt;
            }
        } else if (name == "--log") {
            logPath = value;
        } else if (name == "--labels") {
            labelsDirectory = value;
        } else if (name == "--model") {
            model = value;
        } else if (name == "--fault") {
            auto rule = parseFaultRule(value, error);
            if (!rule)
                return std::nullopt;
            faults.push_back(std::move(*rule));
        } else if (name == "--serial") {
            serial = value;
        } else if (name == "--fleet") {
            fleet = parseInteger(value);
            if (!fleet || *fleet < 1 || *fleet > kMaxFleet) {
                error = "--fleet needs a number of printers from 1 to " + std::to_string(kMaxFleet);
                return std::nullopt;
            }
        } else if (name == "--fleet-address") {
            uint32_t address = 0;
            if (!parseIpv4(value, address) || address < kFirstLoopback || address > kLastLoopback) {
                error = "--fleet-address needs a loopback address from " +
                        ipv4Text(kFirstLoopback) + " to " + ipv4Text(kLastLoopback);
                return std::nullopt;
            }
            fleetAddress = address;
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    // The window takes the model up to its first "." and finds keys anywhere in the reply.
    if (model &&
        (model->find('.') != std::string::npos || model->find("IP") != std::string::npos)) {
        error = "--model may not contain \".\" or \"IP\"";
        return std::nullopt;
    }
    if (serial && serial->find("IP") != std::string::npos) {
        error = "--serial may not contain \"IP\"";
        return std::nullopt;
    }

    Options options;
    if (!fleet) {
        if (fleetAddress) {
            error = "--fleet-address needs --fleet";
            return std::nullopt;
        }
        PrinterOptions printer;
        // A single printer has no numbers to choose by, so a rule with ranges is an error here. Of
        // several plain rules the last one holds.
        for (const FaultRule &rule : faults) {
            if (!rule.ranges.empty()) {
                error = "--fault MODE@INDEXES needs --fleet";
                return std::nullopt;
            }
            printer.fault = rule.fault;
        }
        options.port = port.value_or(0);
        printer.identity.dpi = dpi.value_or(300);
        printer.identity.model = model ? *model : defaultModel(printer.identity.dpi);
        printer.identity.serial = serial.value_or(kDefaultSerial);
        printer.factory = factorySetup(dotsPerMm(printer.identity.dpi));
        printer.logPath = logPath;
        printer.labelsDirectory = labelsDirectory;
        options.printers.push_back(std::move(printer));
        return options;
    }

    options.fleet = *fleet;
    options.port = port.value_or(kFleetPort);
    // Testing the first serial is enough for the whole fleet, since fleetSerial only changes or
    // appends digits, which are allowed characters.
    const std::string firstSerial = serial.value_or(kFleetSerial);
    // The serial names each printer's log and picture folder.
    if (!isFileNameSafe(firstSerial)) {
        error = "--serial of a fleet may hold only letters, digits, \"-\" and \"_\"";
        return std::nullopt;
    }
    // Each its own address, unless all take a free port of 127.0.0.1.
    const bool ownAddresses = options.port != 0 || fleetAddress;
    const uint32_t first = fleetAddress.value_or(kFirstLoopback);
    if (ownAddresses && kLastLoopback - first < static_cast<uint32_t>(*fleet - 1)) {
        error = "--fleet " + std::to_string(*fleet) + " from " + ipv4Text(first) + " runs past " +
                ipv4Text(kLastLoopback);
        return std::nullopt;
    }
    for (const FaultRule &rule : faults) {
        for (const auto &[low, high] : rule.ranges) {
            // Only the upper end needs a test, as low never exceeds it: "silent@3-5" is refused
            // for a fleet of 4.
            if (high > *fleet) {
                error = "--fault " + rule.text + ": the fleet has printers 1 to " +
                        std::to_string(*fleet);
                return std::nullopt;
            }
        }
    }
    for (int number = 1; number <= *fleet; ++number) {
        PrinterOptions printer;
        const FleetModel cycled = fleetModel(number);
        // Model and resolution have to agree. With neither given, printer 2 is a TW-2408 at 200
        // dpi from the cycle; with only --dpi 600 every printer is a TW-6024; with only --model
        // every one is 300 dpi; with both, both are taken as given.
        printer.identity.dpi = dpi ? *dpi : model ? 300 : cycled.dpi;
        printer.identity.model = model ? *model : dpi ? defaultModel(*dpi) : cycled.model;
        printer.identity.serial = fleetSerial(firstSerial, number);
        const uint32_t address = ownAddresses ? first + static_cast<uint32_t>(number - 1) : first;
        printer.identity.address = ipv4Text(address);
        printer.factory = fleetFactorySetup(number, dotsPerMm(printer.identity.dpi));
        // The last rule that covers the printer wins, so "silent" followed by "flood@2" floods
        // from printer 2 and silences the others, while the opposite order silences all of them.
        for (const FaultRule &rule : faults)
            if (rule.covers(number))
                printer.fault = rule.fault;
        // An empty path must stay empty, because that is what turns logging off; otherwise
        // "run.log" becomes "run.log.TWF0000002" for printer 2. The labels folder below follows
        // the same rule.
        if (!logPath.empty())
            printer.logPath = logPath + "." + printer.identity.serial;
        if (!labelsDirectory.empty())
            printer.labelsDirectory = labelsDirectory + "/" + printer.identity.serial;
        options.printers.push_back(std::move(printer));
    }
    return options;
}

} // namespace vprinter
