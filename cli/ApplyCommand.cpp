// apply: a configuration file put on a printer with the label page's setup commands, the
// printer's own configuration saved first and every field read back after.
#include "Commands.h"

#include "ConfigurationFile.h"
#include "Resolutions.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>

namespace {

std::optional<std::vector<Field>> fieldsToApply(Session &session,
                                                const std::vector<std::string> &only) {
    std::vector<Field> fields;
    if (only.empty()) {
        for (const FieldSpec &spec : fieldSpecs())
            fields.push_back(spec.field);
        return fields;
    }
    for (const std::string &name : only) {
        std::optional<Field> field = fieldNamed(name);
        if (!field) {
            std::string names;
            for (const FieldSpec &spec : fieldSpecs())
                names += (names.empty() ? "" : ", ") + std::string(spec.name);
            session.complain("--only: no field \"" + name + "\"; the fields are " + names);
            return std::nullopt;
        }
        fields.push_back(*field);
    }
    return fields;
}

int32_t dotsPerMmOf(int32_t dpi) {
    for (const Resolution &resolution : kResolutions)
        if (std::to_string(dpi) == resolution.dpi)
            return resolution.dotsPerMm;
    return kResolutions[kResolution300].dotsPerMm;
}

std::string backupPath(const std::string &folder, const Configuration &current,
                       const PrinterName &name) {
    std::string stem = current.identity.serial.empty() ? name.text : current.identity.serial;
    for (char &c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            c = '_';
    QDir().mkpath(QString::fromStdString(folder));
    const std::string stamp =
        QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmss-zzz").toStdString();
    return QDir(QString::fromStdString(folder))
        .filePath(QString::fromStdString("backup-" + stem + "-" + stamp + ".json"))
        .toStdString();
}

} // namespace

int runApply(Session &session, const ApplyOptions &options) {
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
    const std::optional<PrinterName> name = session.printerNamed(options.printer);
    if (!name)
        return kBadUsage;

    if (options.dryRun) {
        // Without the printer, its resolution and current setup are the file's own.
        std::string text;
        QJsonArray commands;
        for (const std::string &command : setupCommandsFor(
                 *wanted, *wanted, *fields, dotsPerMmOf(wanted->identity.resolutionDpi))) {
            text += escapedBytes(command + "\r\n") + "\n";
            commands.append(QString::fromStdString(command + "\r\n"));
        }
        if (session.json())
            session.printJson({{"printer", QString::fromStdString(name->text)},
                               {"dryRun", true},
                               {"bytes", commands}});
        else
            session.print(text);
        return kSuccess;
    }

    std::unique_ptr<PrinterLink> link = session.open(*name);
    if (!link)
        return kFailed;
    const std::optional<Configuration> current = session.readConfiguration(*link, *name);
    if (!current)
        return kFailed;
    std::string backup;
    if (!options.noBackup) {
        backup = backupPath(options.backupFolder, *current, *name);
        if (!saveConfigurationFile(backup, *current, error)) {
            session.complain(error + " (the backup; nothing was applied)");
            return kFailed;
        }
    }
    const int32_t dotsPerMm = dotsPerMmOf(current->identity.resolutionDpi);
    for (const std::string &command : setupCommandsFor(*wanted, *current, *fields, dotsPerMm))
        if (!link->sendCommand(command)) {
            session.complain("Cannot send to the printer on " + name->text + ": " +
                             link->failure() + "." +
                             (backup.empty() ? "" : " Its configuration before: " + backup));
            return kFailed;
        }
    const std::optional<Configuration> readBack = session.readConfiguration(*link, *name);
    const bool delivered = link->close();
    if (!readBack || !delivered) {
        if (!delivered)
            session.complain("Cannot send to the printer on " + name->text + ": " +
                             link->failure() + ".");
        return kFailed;
    }

    // Every field written is read back; one the printer did not take is named.
    QJsonArray refused;
    std::string text;
    for (Field field : *fields) {
        if (!fieldIsSent(*wanted, field) || (*wanted)[field] == (*readBack)[field])
            continue;
        refused.append(
            QJsonObject{{"field", specOf(field).name},
                        {"wanted", QString::fromStdString(shownValue(field, (*wanted)[field]))},
                        {"read", QString::fromStdString(shownValue(field, (*readBack)[field]))}});
        session.complain(name->text + ": " + specOf(field).label + " did not take: wanted " +
                         shownValue(field, (*wanted)[field]) + ", read " +
                         shownValue(field, (*readBack)[field]));
    }
    if (session.json()) {
        QJsonObject object{{"printer", QString::fromStdString(name->text)},
                           {"applied", refused.isEmpty()},
                           {"refused", refused}};
        if (!backup.empty())
            object["backup"] = QString::fromStdString(backup);
        session.printJson(object);
    } else {
        if (!backup.empty())
            text += name->text + ": configuration before saved to " + backup + "\n";
        text += name->text +
                (refused.isEmpty() ? ": applied and read back\n" : ": not every field took\n");
        session.print(text);
    }
    return refused.isEmpty() ? kSuccess : kFailed;
}
