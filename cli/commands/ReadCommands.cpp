// read, scan and diff: printers' configurations shown or saved, a network searched for
// printers, and configurations compared.
#include "commands/Commands.h"

#include "configuration/ConfigurationFile.h"
#include "console/StandardInput.h"
#include "names/Ipv4Address.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {

// A folder (named with a trailing slash, or one that exists) takes one file per printer,
// named by its serial; one printer's file never replaces another's of the same run.
std::string savePath(Session &session, const std::string &save, const Configuration &configuration,
                     const PrinterName &name) {
    if (!save.ends_with('/') && !QFileInfo(QString::fromStdString(save)).isDir())
        return save;
    QDir().mkpath(QString::fromStdString(save));
    const QDir folder(QString::fromStdString(save));
    for (int attempt = 0;; ++attempt) {
        const std::string path = folder
                                     .filePath(QString::fromStdString(
                                         printerFileName(configuration, name, "", "", attempt)))
                                     .toStdString();
        if (session.claimFile(path))
            return path;
    }
}

// The printer's configuration, read over a connection of its own.
std::optional<Configuration> readPrinter(Session &session, const PrinterName &name,
                                         Problem &problem, std::string *raw = nullptr) {
    std::unique_ptr<PrinterLink> link = session.open(name, problem);
    if (!link)
        return std::nullopt;
    std::optional<Configuration> configuration =
        session.readConfiguration(*link, name, problem, raw);
    link->close();
    return configuration;
}

PrinterResult readOne(Session &session, const PrinterName &name, bool raw,
                      const std::string &save) {
    Problem problem;
    std::string reply;
    const std::optional<Configuration> configuration =
        readPrinter(session, name, problem, raw ? &reply : nullptr);
    if (!configuration)
        return failure(problem);
    PrinterResult result{true,
                         false,
                         configurationText(name.text, *configuration),
                         {{"configuration", configurationJson(*configuration)}}};
    if (raw) {
        result.json["raw"] =
            QString::fromLatin1(reply.data(), static_cast<qsizetype>(reply.size()));
        result.text += "reply as it came:\n" + escapedBytes(reply) + "\n";
    }
    if (!save.empty()) {
        const std::string path = savePath(session, save, *configuration, name);
        std::string error;
        if (!saveConfigurationFile(path, *configuration, error))
            return failure(ErrorKind::FileFailed, error);
        result.json["savedTo"] = QString::fromStdString(path);
        result.text += "saved to " + path + "\n";
    }
    return result;
}

QJsonArray differencesJson(const std::vector<FieldDifference> &found, const Configuration &left,
                           const Configuration &right) {
    const QJsonObject leftSetup = configurationJson(left)["setup"].toObject();
    const QJsonObject rightSetup = configurationJson(right)["setup"].toObject();
    QJsonArray fields;
    for (const FieldDifference &difference : found) {
        const QLatin1String field(ruleOf(difference.field).name);
        fields.append(QJsonObject{
            {"field", field}, {"left", leftSetup[field]}, {"right", rightSetup[field]}});
    }
    return fields;
}

// The fields that differ, side by side under the two names.
std::string differencesText(const std::vector<FieldDifference> &found, const std::string &left,
                            const std::string &right) {
    std::vector<std::array<std::string, 3>> rows{{"field", left, right}};
    for (const FieldDifference &difference : found)
        rows.push_back({ruleOf(difference.field).label,
                        shownValue(difference.field, difference.left),
                        shownValue(difference.field, difference.right)});
    std::array<std::size_t, 2> widths{};
    for (const auto &row : rows)
        for (std::size_t column = 0; column < widths.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());
    std::string text;
    for (const auto &row : rows)
        text += row[0] + std::string(widths[0] - row[0].size() + 2, ' ') + row[1] +
                std::string(widths[1] - row[1].size() + 2, ' ') + row[2] + "\n";
    return text;
}

PrinterResult compared(const Configuration &left, const Configuration &right,
                       const std::string &leftName, const std::string &rightName) {
    const std::vector<FieldDifference> found = differences(left, right);
    PrinterResult result{found.empty(), !found.empty(), "", {}};
    result.json = {{"left", QString::fromStdString(leftName)},
                   {"right", QString::fromStdString(rightName)},
                   {"equal", found.empty()},
                   {"differences", differencesJson(found, left, right)}};
    // As diff(1) does: nothing when they are the same.
    result.text = found.empty() ? "" : differencesText(found, leftName, rightName);
    return result;
}

// A file when it is "-" (standard input), a file that exists, or a name no printer has: one
// ending in .json or holding a slash that is not a range, a USB device, a queue or tcp://.
// A file missing is then said to be missing, and no host of that name is looked up.
bool namesFile(const std::string &source) {
    if (isStandardInput(source) || QFileInfo(QString::fromStdString(source)).isFile())
        return true;
    const QString folded = QString::fromStdString(source).toLower();
    if (folded.startsWith("usb:") || folded.startsWith("queue:") || folded.startsWith("tcp://"))
        return false;
    const std::size_t slash = source.find('/');
    if (slash != std::string::npos && looksNumeric(source.substr(0, slash)))
        return false;
    return folded.endsWith(".json") || source.find_first_of("/\\") != std::string::npos;
}

} // namespace

int runRead(Session &session, const ReadOptions &options) {
    const std::optional<PrinterList> printers = printersNamed(session, options.fleet);
    if (!printers)
        return kBadUsage;
    // Several printers cannot share one file.
    if (printers->size() > 1 && !options.save.empty() && !options.save.ends_with('/') &&
        !QFileInfo(QString::fromStdString(options.save)).isDir()) {
        session.complain("--save: several printers need a folder (a name ending in /)");
        return kBadUsage;
    }
    return runFleet(session, *printers, options.fleet.jobs, [&](const PrinterName &name) {
        return readOne(session, name, options.raw, options.save);
    });
}

// A scan connects to every address and asks the configuration only where the port is open; an
// address where nothing answers is no printer and no failure.
int runScan(Session &session, const ScanOptions &options) {
    FleetOptions fleet = options.fleet;
    for (std::string &range : fleet.printers)
        if (range.find('/') == std::string::npos) {
            session.complain("bad network range \"" + range +
                             "\": expected an IPv4 range such as 10.1.4.0/24");
            return kBadUsage;
        }
    std::optional<PrinterList> addresses = printersNamed(session, fleet);
    if (!addresses)
        return kBadUsage;
    addresses->setRangePort(options.port, true);
    const FleetRun run{.jobs = options.fleet.jobs, .scan = true};
    return runFleet(session, *addresses, run, [&](const PrinterName &name) {
        Problem problem;
        std::unique_ptr<PrinterLink> link = PrinterLink::open(
            name, session.transcript(), problem.message, PrinterLink::Reports::Quiet);
        if (!link) {
            PrinterResult nothing;
            nothing.ok = true;
            nothing.noPrinter = true;
            return nothing;
        }
        std::optional<Configuration> configuration =
            session.readConfiguration(*link, name, problem);
        link->close();
        if (!configuration)
            return failure(problem);
        PrinterResult result{true, false, "", {}};
        const ReportedIdentity &identity = configuration->identity;
        result.json = {{"answers", true},
                       {"model", QString::fromStdString(identity.model)},
                       {"serial", QString::fromStdString(identity.serial)},
                       {"resolutionDpi", identity.resolutionDpi},
                       {"address", QString::fromStdString(identity.address)}};
        result.text = name.text + ": " + identity.model + ", serial " + identity.serial + ", " +
                      std::to_string(identity.resolutionDpi) + " dpi, address " + identity.address +
                      "\n";
        if (!options.save.empty()) {
            const std::string path = savePath(session, options.save, *configuration, name);
            std::string error;
            if (!saveConfigurationFile(path, *configuration, error))
                return failure(ErrorKind::FileFailed, error);
            result.json["savedTo"] = QString::fromStdString(path);
        }
        return result;
    });
}

int runDiff(Session &session, DiffOptions options) {
    if (options.sources.size() + (options.fleet.printersFile.empty() ? 0 : 1) < 2) {
        session.complain("diff needs two configurations, or a file and printers");
        return kBadUsage;
    }
    std::string error;
    // A B of any kind: the first is read like the second.
    const std::string first = options.sources.front();
    std::optional<Configuration> reference;
    if (namesFile(first)) {
        reference = loadConfigurationFile(first, error);
        if (!reference) {
            session.complain(error);
            return kBadUsage;
        }
    }
    std::vector<std::string> rest(options.sources.begin() + 1, options.sources.end());
    // As diff(1) has it: a side that cannot be read is trouble, not a difference.
    const FleetRun one{.jobs = 1, .failureIsTrouble = true};
    if (reference && rest.size() == 1 && namesFile(rest.front())) {
        const std::optional<Configuration> other = loadConfigurationFile(rest.front(), error);
        if (!other) {
            session.complain(error);
            return kBadUsage;
        }
        // Two files: no printer, but reported as a printer's comparison is.
        PrinterName file;
        file.text = rest.front();
        return runFleet(session, {file}, one, [&](const PrinterName &) {
            return compared(*reference, *other, first, rest.front());
        });
    }
    if (!reference) {
        const std::optional<PrinterName> name = session.printerNamed(first);
        if (!name)
            return kBadUsage;
        if (rest.size() != 1) {
            session.complain("diff of several printers compares them with a file: give it first");
            return kBadUsage;
        }
        if (namesFile(rest.front())) {
            const std::optional<Configuration> other = loadConfigurationFile(rest.front(), error);
            if (!other) {
                session.complain(error);
                return kBadUsage;
            }
            return runFleet(session, {*name}, one, [&](const PrinterName &printer) {
                Problem why;
                const std::optional<Configuration> read = readPrinter(session, printer, why);
                return read ? compared(*read, *other, printer.text, rest.front()) : failure(why);
            });
        }
        const std::optional<PrinterName> second = session.printerNamed(rest.front());
        if (!second)
            return kBadUsage;
        Problem why;
        const std::optional<Configuration> left = readPrinter(session, *name, why);
        // Its failure is reported as any printer's is: its object with --json, and trouble.
        if (!left)
            return runFleet(session, {*name}, one,
                            [&](const PrinterName &) { return failure(why); });
        return runFleet(session, {*second}, one, [&](const PrinterName &printer) {
            Problem reason;
            const std::optional<Configuration> right = readPrinter(session, printer, reason);
            return right ? compared(*left, *right, name->text, printer.text) : failure(reason);
        });
    }
    options.fleet.printers = rest;
    const std::optional<PrinterList> printers = printersNamed(session, options.fleet);
    if (!printers)
        return kBadUsage;
    const FleetRun fleet{.jobs = options.fleet.jobs, .failureIsTrouble = true};
    return runFleet(session, *printers, fleet, [&](const PrinterName &printer) {
        Problem why;
        const std::optional<Configuration> read = readPrinter(session, printer, why);
        return read ? compared(*reference, *read, first, printer.text) : failure(why);
    });
}
