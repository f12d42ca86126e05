// apply: a configuration file put on a printer with the label page's setup commands, the
// printer's own configuration saved first and every field read back after.
#include "Commands.h"

#include "ConfigurationFile.h"
#include "Resolutions.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>

namespace {

// With no names, every field is returned in the order of the rules; otherwise the fields come in
// the order they were named. One unknown name voids the whole list, so a typing error never leads
// to a partial apply.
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
            // The message lists every valid name, with a comma before each one but the first.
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

// The table holds its dpi as text, so the number is turned into text to compare. A dpi the table
// does not have, 0 included, gets the dots per mm of the 300 dpi entry.
int32_t dotsPerMmOf(int32_t dpi) {
    for (const Resolution &resolution : kResolutions)
        if (std::to_string(dpi) == resolution.dpi)
            return resolution.dotsPerMm;
    return kResolutions[kResolution300].dotsPerMm;
}

std::string backupPath(const std::string &folder, const Configuration &current,
                       const PrinterName &name) {
    const std::string stem = printerFileStem(current, name);
    QDir().mkpath(QString::fromStdString(folder));
    // UTC does not jump back with daylight saving, and the milliseconds keep quick repeated runs
    // on one printer from sharing a name.
    const std::string stamp =
        QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmss-zzz").toStdString();
    return QDir(QString::fromStdString(folder))
        .filePath(QString::fromStdString("backup-" + stem + "-" + stamp + ".json"))
        .toStdString();
}

// Backs up, writes and reads back one printer.
PrinterResult applyOne(Session &session, const PrinterName &name, const Configuration &wanted,
                       const std::vector<Field> &fields, const ApplyOptions &options) {
    Problem problem;
    std::unique_ptr<PrinterLink> link = session.open(name, problem);
    if (!link)
        return failure(problem);
    // This reading serves three ends: it is what the backup saves, it gives the resolution for
    // turning mm into dots, and setupCommandsFor weighs the wanted setup against it. It is
    // therefore needed even with --no-backup.
    const std::optional<Configuration> current = session.readConfiguration(*link, name, problem);
    if (!current)
        return failure(problem);
    PrinterResult result{true, false, "", {}};
    std::string backup;
    if (!options.noBackup) {
        backup = backupPath(options.backupFolder, *current, name);
        std::string error;
        // Returning here, before the first command goes out, keeps the rule that no printer is
        // changed without its backup unless --no-backup was given.
        if (!saveConfigurationFile(backup, *current, error))
            return failure(ErrorKind::FileFailed, error + " (the backup; nothing was applied)");
        result.json["backup"] = QString::fromStdString(backup);
        // Said at once, so that the backup is known however the rest goes.
        if (!session.json())
            session.print(name.text + ": configuration before saved to " + backup + "\n");
    }
    // Added to each failure from here on, because the printer may already be changed and the user
    // needs to know where the old setup is. Empty when no backup was made.
    const std::string kept = backup.empty() ? "" : " Its configuration before: " + backup;
    // The resolution is the printer's own, not the file's: a file saved from a 200 dpi printer
    // must be sent in the dots of the printer it is now put on.
    const int32_t dotsPerMm = dotsPerMmOf(current->identity.resolutionDpi);
    const std::vector<std::string> commands = setupCommandsFor(wanted, *current, fields, dotsPerMm);
    // Stops at the first command that cannot be sent. Those before it may already have taken
    // effect, and nothing is rolled back here.
    for (const std::string &command : commands)
        if (!link->sendCommand(command))
            return failure(ErrorKind::WriteFailed, "Cannot send to the printer on " + name.text +
                                                       ": " + link->failure() + "." + kept);
    // The result is judged only after the link is closed, so a failed close is reported as a
    // failed send even when the read failed too.
    const std::optional<Configuration> readBack = session.readConfiguration(*link, name, problem);
    if (!link->close())
        return failure(ErrorKind::WriteFailed, "Cannot send to the printer on " + name.text + ": " +
                                                   link->failure() + "." + kept);
    if (!readBack)
        return failure(problem.kind, problem.message + kept);

    // Every field written is read back; one the printer did not take is named.
    QJsonArray refused;
    std::string refusals;
    for (Field field : fields) {
        // An offset took when the printer holds the dots sent; a tenth of a millimetre may not
        // come back the same from whole dots.
        if (const auto held = offsetDotsOf(*readBack, field))
            if (held == offsetDotsSent(commands, field))
                continue;
        // A field for which no command was sent cannot have been refused, so a difference there
        // does not count.
        if (!fieldIsSent(wanted, field) || wanted[field] == (*readBack)[field])
            continue;
        const std::string want = shownValue(field, wanted[field]);
        const std::string read = shownValue(field, (*readBack)[field]);
        refused.append(QJsonObject{{"field", ruleOf(field).name},
                                   {"wanted", QString::fromStdString(want)},
                                   {"read", QString::fromStdString(read)}});
        // The first refusal gets no printer name because the return below puts it in front; later
        // ones start a new line with the name, so each line can be read alone.
        refusals += std::string(refusals.empty() ? "" : "\n" + name.text + ": ") +
                    ruleOf(field).label + " did not take: wanted " + want + ", read " + read;
    }
    // Set even when empty, so a script finds the key after each completed read-back. The failure
    // below passes on the same JSON, and with it the backup's path.
    result.json["refused"] = refused;
    if (!refused.isEmpty())
        return {false, false, name.text + ": " + refusals + "." + kept, result.json,
                ErrorKind::RefusedField};
    result.text = name.text + ": applied and read back\n";
    return result;
}

} // namespace

// File, fields and printers are checked in that order, and the first that fails ends the command
// with kBadUsage.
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

    // Stands after the checks, so a dry run still turns down a bad file, field or printer name.
    if (options.dryRun) {
        // Without the printer, its resolution and current setup are the file's own.
        std::string text;
        QJsonArray commands;
        // One list is shown however many printers are named. A real run works the commands out for
        // each printer from its own setup and resolution, so its bytes can differ from these.
        for (const std::string &command : setupCommandsFor(
                 *wanted, *wanted, *fields, dotsPerMmOf(wanted->identity.resolutionDpi))) {
            text += escapedBytes(command + "\r\n") + "\n";
            commands.append(QString::fromStdString(command + "\r\n"));
        }
        if (session.json())
            session.printJson({{"dryRun", true}, {"bytes", commands}});
        else
            session.print(text);
        return kSuccess;
    }
    // The canaries first: one that fails leaves the rest alone.
    return runFleet(session, *printers,
                    FleetRun{.jobs = options.fleet.jobs,
                             .canaries = static_cast<uint64_t>(std::max(options.canary, 0))},
                    [&](const PrinterName &name) {
                        // Borrows the file, fields and options by reference; they are locals of
                        // this function and outlive the fleet run, which ends before it returns.
                        return applyOne(session, name, *wanted, *fields, options);
                    });
}
