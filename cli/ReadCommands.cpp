// read and diff: a printer's configuration shown or saved, and two configurations compared.
#include "Commands.h"

#include "ConfigurationFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {

// A folder (named with a trailing slash, or one that exists) takes one file per printer,
// named by its serial.
std::string savePath(const std::string &save, const Configuration &configuration,
                     const PrinterName &name) {
    // A folder that does not exist yet is known only by its trailing slash; without one the name
    // is taken as the file to write.
    if (!save.ends_with('/') && !QFileInfo(QString::fromStdString(save)).isDir())
        return save;
    std::string stem =
        configuration.identity.serial.empty() ? name.text : configuration.identity.serial;
    for (char &c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            c = '_';
    QDir().mkpath(QString::fromStdString(save));
    return QDir(QString::fromStdString(save))
        .filePath(QString::fromStdString(stem + ".json"))
        .toStdString();
}

// A configuration from a file when one of that name exists, else read from the printer.
std::optional<Configuration> configurationOf(Session &session, const std::string &source,
                                             int &failure) {
    // A file wins over a printer: with a file called "usb" in the working folder, "usb" means that
    // file. One that does not load is bad usage and is not tried as a printer.
    if (QFileInfo(QString::fromStdString(source)).isFile()) {
        std::string error;
        std::optional<Configuration> configuration = loadConfigurationFile(source, error);
        if (!configuration) {
            session.complain(error);
            failure = kBadUsage;
        }
        return configuration;
    }
    const std::optional<PrinterName> name = session.printerNamed(source);
    if (!name) {
        failure = kBadUsage;
        return std::nullopt;
    }
    // Set ahead of the connection, so that a failed open and a failed read both end with it. It
    // stays set after a good read too, so failure counts only when nothing is returned.
    failure = kFailed;
    std::unique_ptr<PrinterLink> link = session.open(*name);
    if (!link)
        return std::nullopt;
    std::optional<Configuration> configuration = session.readConfiguration(*link, *name);
    link->close();
    return configuration;
}

} // namespace

int runRead(Session &session, const ReadOptions &options) {
    const std::optional<PrinterName> name = session.printerNamed(options.printer);
    if (!name)
        return kBadUsage;
    std::unique_ptr<PrinterLink> link = session.open(*name);
    if (!link)
        return kFailed;
    std::string raw;
    const std::optional<Configuration> configuration =
        session.readConfiguration(*link, *name, &raw);
    // Closed before the result is looked at, so the ways out below need not do it and saving a
    // file does not hold the connection.
    link->close();
    if (!configuration)
        return kFailed;

    // Stays empty without a save path, which is how the output below knows whether to name a file.
    // A failed save returns before the configuration is printed.
    std::string saved;
    if (!options.save.empty()) {
        saved = savePath(options.save, *configuration, *name);
        std::string error;
        if (!saveConfigurationFile(saved, *configuration, error)) {
            session.complain(error);
            return kFailed;
        }
    }
    if (session.json()) {
        QJsonObject object{{"printer", QString::fromStdString(name->text)},
                           {"configuration", configurationJson(*configuration)}};
        // Latin-1 gives each byte the character of the same number, and the length is passed
        // along, so zero bytes and bytes above 127 stay in the string.
        if (options.raw)
            object["raw"] = QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
        if (!saved.empty())
            object["savedTo"] = QString::fromStdString(saved);
        session.printJson(object);
        return kSuccess;
    }
    std::string text = configurationText(name->text, *configuration);
    if (options.raw)
        text += "reply as it came:\n" + escapedBytes(raw) + "\n";
    if (!saved.empty())
        text += "saved to " + saved + "\n";
    session.print(text);
    return kSuccess;
}

int runDiff(Session &session, const DiffOptions &options) {
    int failure = kSuccess;
    // The left side is read and its link closed before the right one starts, so both may name the
    // same printer. If the left gives nothing, the right is not asked.
    const std::optional<Configuration> left = configurationOf(session, options.left, failure);
    if (!left)
        return failure;
    const std::optional<Configuration> right = configurationOf(session, options.right, failure);
    if (!right)
        return failure;
    const std::vector<FieldDifference> found = differences(*left, *right);
    if (session.json()) {
        // The values come from the same JSON that read prints, so both commands write a field
        // alike; found only tells which fields to pick.
        const QJsonObject leftSetup = configurationJson(*left)["setup"].toObject();
        const QJsonObject rightSetup = configurationJson(*right)["setup"].toObject();
        QJsonArray fields;
        for (const FieldDifference &difference : found) {
            const QLatin1String field(specOf(difference.field).name);
            fields.append(QJsonObject{
                {"field", field}, {"left", leftSetup[field]}, {"right", rightSetup[field]}});
        }
        session.printJson({{"left", QString::fromStdString(options.left)},
                           {"right", QString::fromStdString(options.right)},
                           {"equal", found.empty()},
                           {"differences", fields}});
    } else if (!found.empty()) {
        std::vector<std::array<std::string, 3>> rows{{"field", options.left, options.right}};
        for (const FieldDifference &difference : found)
            rows.push_back({specOf(difference.field).label,
                            shownValue(difference.field, difference.left),
                            shownValue(difference.field, difference.right)});
        // The heading row is measured too, but not the last column, which needs no padding. If the
        // widest label has 10 characters, one of 4 gets 10 - 4 + 2 = 8 blanks.
        std::array<std::size_t, 2> widths{};
        for (const auto &row : rows)
            for (std::size_t column = 0; column < 2; ++column)
                widths[column] = std::max(widths[column], row[column].size());
        std::string text;
        for (const auto &row : rows)
            text += row[0] + std::string(widths[0] - row[0].size() + 2, ' ') + row[1] +
                    std::string(widths[1] - row[1].size() + 2, ' ') + row[2] + "\n";
        session.print(text);
    }
    // Equal configurations print nothing as text, so there the exit status is the answer. A
    // difference shares kFailed with a printer that could not be read.
    return found.empty() ? kSuccess : kFailed;
}
