// apply: a configuration file put on a printer with the label page's setup commands, the
// printer's own configuration saved first and every field read back after.
#include "commands/Commands.h"

#include "configuration/ConfigurationFile.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>

namespace {

std::optional<std::vector<Field>> fieldsToApply(Session &session,
                                                const std::vector<std::string> &only) {
    std::vector<Field> fields;
    if (only.empty()) {
        for (const FieldRule &rule : fieldRules())
            fields.push_back(rule.field);
        return fields;
    }
    for (const std::string &name : only) {
        std::optional<Field> field = fieldNamed(name);
        if (!field) {
            std::string names;
            for (const FieldRule &rule : fieldRules())
                names += (names.empty() ? "" : ", ") + std::string(rule.name);
            session.complain("--only: no field \"" + name + "\"; the fields are " + names);
            return std::nullopt;
        }
        fields.push_back(*field);
    }
    return fields;
}

// A backup never replaces a file: a name that is taken gets the printer's address, then a
// number.
std::optional<std::string> saveBackup(const std::string &folder, const Configuration &current,
                                      const PrinterName &name, std::string &error) {
    QDir().mkpath(QString::fromStdString(folder));
    const std::string stamp =
        "-" + QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmss-zzz").toStdString();
    return saveNewConfigurationFile(
        folder,
        [&](int attempt) { return printerFileName(current, name, "backup-", stamp, attempt); },
        current, error);
}

// As a shell takes it, for a command to copy.
std::string shellWord(const std::string &text) {
    const bool plain =
        !text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                "0123456789_-./:@[]") == std::string::npos;
    if (plain)
        return text;
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The fields sent that the printer read back does not hold, for people and for scripts; the
// ones it holds as another tenth of a millimetre go to warnings.
struct ReadBack {
    std::vector<std::string> refusals;
    QJsonArray refused;
    std::vector<std::string> warnings;
};

ReadBack checkedReadBack(const Configuration &wanted, const Configuration &readBack,
                         const std::vector<Field> &sent) {
    ReadBack checked;
    for (Field field : sent) {
        const int64_t want = *wanted[field];
        const std::optional<int64_t> read = readBack[field];
        if (read && holdsValue(readBack, field, want)) {
            if (*read != want)
                checked.warnings.push_back("the printer holds " + shownValue(field, *read) +
                                           " for the " + shownValue(field, want) + " asked (" +
                                           ruleOf(field).label + ")");
            continue;
        }
        const std::string shownRead = read ? shownValue(field, *read) : "nothing";
        checked.refused.append(
            QJsonObject{{"field", ruleOf(field).name},
                        {"wanted", QString::fromStdString(shownValue(field, want))},
                        {"read", QString::fromStdString(shownRead)}});
        checked.refusals.push_back(std::string(ruleOf(field).label) + " did not take: wanted " +
                                   shownValue(field, want) + ", read " + shownRead);
    }
    return checked;
}

// Sends a plan over the link and reads the printer's configuration back; nothing, with why in
// problem, when the connection failed.
std::optional<Configuration> sendAndReadBack(Session &session, PrinterLink &link,
                                             const PrinterName &name, const SetupPlan &plan,
                                             Problem &problem) {
    for (const std::string &command : plan.commands)
        if (!link.sendCommand(command)) {
            problem = {ErrorKind::WriteFailed,
                       "Cannot send to the printer on " + name.text + ": " + link.failure() + "."};
            return std::nullopt;
        }
    std::optional<Configuration> readBack = session.readConfiguration(link, name, problem);
    if (!link.close()) {
        problem = {ErrorKind::WriteFailed,
                   "Cannot send to the printer on " + name.text + ": " + link.failure() + "."};
        return std::nullopt;
    }
    return readBack;
}

// Puts the configuration from before back on the fields that were sent, over a new connection,
// and reads it back: what came of it, for people and for scripts.
std::pair<std::string, QJsonObject> rolledBack(Session &session, const PrinterName &name,
                                               const Configuration &before,
                                               const std::vector<Field> &sent) {
    Problem problem;
    std::unique_ptr<PrinterLink> link = session.open(name, problem);
    std::optional<Configuration> now =
        link ? session.readConfiguration(*link, name, problem) : std::nullopt;
    std::optional<Configuration> readBack;
    if (now) {
        const SetupPlan plan = planSetup(before, *now, sent, now->dotsPerMm());
        readBack = sendAndReadBack(session, *link, name, plan, problem);
        if (readBack) {
            const ReadBack checked = checkedReadBack(before, *readBack, plan.sent);
            if (checked.refusals.empty())
                return {"the rollback held: the printer holds its configuration from before again",
                        {{"held", true}}};
            std::string refusals;
            for (const std::string &refusal : checked.refusals)
                refusals += (refusals.empty() ? "" : "; ") + refusal;
            return {"the rollback did not hold: " + refusals,
                    {{"held", false}, {"refused", checked.refused}}};
        }
    }
    return {"the rollback failed: " + problem.message,
            {{"held", false}, {"error", QString::fromStdString(problem.message)}}};
}

// Backs up, writes and reads back one printer.
PrinterResult applyOne(Session &session, const PrinterName &name, const Configuration &wanted,
                       const std::vector<Field> &fields, const ApplyOptions &options) {
    Problem problem;
    std::unique_ptr<PrinterLink> link = session.open(name, problem);
    if (!link)
        return failure(problem);
    const std::optional<Configuration> current = session.readConfiguration(*link, name, problem);
    if (!current)
        return failure(problem);
    const SetupPlan plan = planSetup(wanted, *current, fields, current->dotsPerMm());
    if (plan.problem)
        return failure(ErrorKind::RefusedField,
                       name.text + ": " + *plan.problem + "; nothing was applied");
    PrinterResult result{true, false, "", {}};
    std::string backup;
    if (!options.noBackup) {
        std::string error;
        const std::optional<std::string> saved =
            saveBackup(options.backupFolder, *current, name, error);
        if (!saved)
            return failure(ErrorKind::FileFailed, error + " (the backup; nothing was applied)");
        backup = *saved;
        result.json["backup"] = QString::fromStdString(backup);
        // Said at once, so that the backup is known however the rest goes.
        if (!session.json())
            session.print(name.text + ": configuration before saved to " + backup + "\n");
    }

    // From here on the printer may hold part of the file: say how to undo it.
    auto failed = [&](ErrorKind kind, std::string message) {
        if (!backup.empty()) {
            message += " Its configuration before: " + backup +
                       "; to put it back: tarnwick apply " + shellWord(backup) + " " +
                       shellWord(name.text);
            if (options.rollback) {
                link.reset();
                auto [said, json] = rolledBack(session, name, *current, plan.sent);
                message += "\n" + name.text + ": " + said;
                result.json["rollback"] = json;
            }
        }
        return PrinterResult{false, false, message, result.json, kind};
    };
    const std::optional<Configuration> readBack =
        sendAndReadBack(session, *link, name, plan, problem);
    if (!readBack)
        return failed(problem.kind, problem.message);

    const ReadBack checked = checkedReadBack(wanted, *readBack, plan.sent);
    QJsonArray warnings;
    for (const std::string &warning : checked.warnings) {
        session.complain(name.text + ": " + warning);
        warnings.append(QString::fromStdString(warning));
    }
    result.json["warnings"] = warnings;
    result.json["refused"] = checked.refused;
    if (!checked.refusals.empty()) {
        std::string refusals;
        for (const std::string &refusal : checked.refusals)
            refusals += (refusals.empty() ? "" : "\n") + name.text + ": " + refusal;
        return failed(ErrorKind::RefusedField, refusals + ".");
    }
    result.text = name.text + ": applied and read back\n";
    return result;
}

// What apply would send to one printer, from its own configuration; nothing is written.
PrinterResult dryRunOne(Session &session, const PrinterName &name, const Configuration &wanted,
                        const std::vector<Field> &fields) {
    Problem problem;
    std::unique_ptr<PrinterLink> link = session.open(name, problem);
    if (!link)
        return failure(problem);
    const std::optional<Configuration> current = session.readConfiguration(*link, name, problem);
    link->close();
    if (!current)
        return failure(problem);
    const SetupPlan plan = planSetup(wanted, *current, fields, current->dotsPerMm());
    if (plan.problem)
        return failure(ErrorKind::RefusedField, name.text + ": " + *plan.problem);
    std::string text;
    QJsonArray bytes;
    for (const std::string &command : plan.commands) {
        text += name.text + ": " + escapedBytes(command + "\r\n") + "\n";
        bytes.append(QString::fromStdString(command + "\r\n"));
    }
    return {true, false, text, {{"dryRun", true}, {"bytes", bytes}}};
}

} // namespace

int runApply(Session &session, ApplyOptions options) {
    std::string error;
    // Everything the command was given is checked before any printer is asked for anything.
    const std::optional<Configuration> wanted = loadConfigurationFile(options.file, error);
    if (!wanted) {
        session.complain(error);
        return kBadUsage;
    }
    const std::optional<std::vector<Field>> fields = fieldsToApply(session, options.only);
    if (!fields)
        return kBadUsage;
    const std::optional<PrinterList> printers = printersNamed(session, options.fleet);
    if (!printers)
        return kBadUsage;

    if (options.dryRun)
        return runFleet(session, *printers, options.fleet.jobs, [&](const PrinterName &name) {
            return dryRunOne(session, name, *wanted, *fields);
        });
    // The canaries first: one that fails leaves the rest alone.
    return runFleet(session, *printers,
                    FleetRun{.jobs = options.fleet.jobs,
                             .canaries = static_cast<uint64_t>(std::max(options.canary, 0))},
                    [&](const PrinterName &name) {
                        return applyOne(session, name, *wanted, *fields, options);
                    });
}
