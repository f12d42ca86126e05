/*
 * Turns a Configuration into indented JSON text and back, and reads and writes that text on disk.
 * Saving goes from configurationJson through configurationFileText into a QSaveFile; loading
 * passes checks of size, emptiness, repeated keys, syntax and ownership before
 * configurationFromJson tests the setup against fieldRules. The two directions must change
 * together: a value beyond its range loads only because the writer also puts it in the printer
 * section, and offset dots travel beside the tenths. Loading stops at the first problem and
 * returns nothing, with the reason in error.
 */
#include "configuration/ConfigurationFile.h"

#include "configuration/StrictJson.h"
#include "console/StandardInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The values a printer reported beyond the ranges, as it reported them.
constexpr const char *kReportedBeyondRanges = "reportedBeyondRanges";
// A tenth of a millimetre cannot name every dot of a printer, so a backup keeps its dots too.
constexpr const char *kOffsetDots = "offsetDots";
// Far beyond any label; a larger number in a file is a typing error.
constexpr double kMostOffsetDots = 1e6;

// No configuration comes near this; it keeps a mistaken file from filling memory.
constexpr qint64 kLargestFileBytes = 1024 * 1024;
// Far more printers than any fleet has share one serial before this.
constexpr int kMostNameAttempts = 10000;

// Choices go out as their shown names, not their indexes, so keptValue can find them again by
// comparing with the rule's choices.
QJsonValue valueJson(Field field, int64_t value) {
    const FieldRule &rule = ruleOf(field);
    if (rule.kind == FieldKind::Choice)
        return QString::fromUtf8(shownValue(field, value));
    return fileNumber(field, value);
}

std::string rangeText(const FieldRule &rule) {
    if (rule.kind == FieldKind::Choice) {
        std::string names;
        for (const char *choice : rule.choices)
            names += (names.empty() ? "" : ", ") + std::string(choice);
        return "one of " + names;
    }
    // Cuts the unit and the space before it, so the range names bare numbers as a file holds them:
    // "50.0 mm" has 7 characters, less 2 for the unit and 1 for the space leaves "50.0".
    auto bound = [&rule](int64_t value) {
        std::string text = shownValue(rule.field, value);
        return *rule.unit ? text.substr(0, text.size() - std::strlen(rule.unit) - 1) : text;
    };
    return std::string(rule.kind == FieldKind::Tenths ? "a number with at most one decimal"
                                                      : "a whole number") +
           " from " + bound(rule.minimum) + " to " + bound(rule.maximum);
}

// The value in its kept form when it is of the field's kind, whatever its range.
std::optional<int64_t> keptValue(const FieldRule &rule, const QJsonValue &json) {
    if (rule.kind == FieldKind::Choice) {
        for (std::size_t i = 0; i < rule.choices.size(); ++i)
            if (json.isString() && json.toString() == QLatin1String(rule.choices[i]))
                return static_cast<int64_t>(i);
        return std::nullopt;
    }
    if (!json.isDouble())
        return std::nullopt;
    // Scales to the kept form before looking for a whole number: 50.0 in a Tenths field becomes
    // 500, while 50.25 becomes 502.5, lies 0.5 from its rounded value and is refused. An Integer
    // field is scaled by 1, so 8.5 is refused the same way.
    const double scaled = json.toDouble() * (rule.kind == FieldKind::Tenths ? 10 : 1);
    const double whole = std::round(scaled);
    // Tenths in binary are never exact: a tenth is a tenth within a rounding error. Beyond
    // 2^53 a double holds no whole number exactly.
    if (std::fabs(scaled - whole) > 1e-6 || std::fabs(whole) > 9007199254740992.0)
        return std::nullopt;
    return static_cast<int64_t>(whole);
}

const char *const kTopLevelFields[] = {"format", "version", "printer", "setup"};

// No format, and fields of its own: a file of some other program, not one of ours gone wrong.
bool isAnotherProgramsFile(const QJsonObject &json) {
    // A file that gives a format, even a wrong one, goes on to configurationFromJson for a precise
    // message. So does one without a format whose keys are all known, such as an empty object.
    if (json.contains("format"))
        return false;
    for (const QString &key : json.keys())
        if (std::find(std::begin(kTopLevelFields), std::end(kTopLevelFields), key) ==
            std::end(kTopLevelFields))
            return true;
    return false;
}

std::string text(const QJsonValue &value) {
    return value.toString().toStdString();
}

} // namespace

// Fields without a value are left out rather than written as null. A value beyond its range is
// written twice, in setup and under reportedBeyondRanges, and configurationFromJson accepts it
// only while the two agree.
QJsonObject configurationJson(const Configuration &configuration) {
    QJsonObject setup;
    // What a printer reported beyond the ranges that catch typing errors loads again as it is.
    QJsonObject beyondRanges;
    for (const FieldRule &rule : fieldRules()) {
        const std::optional<int64_t> value = configuration[rule.field];
        if (!value)
            continue;
        setup[QLatin1String(rule.name)] = valueJson(rule.field, *value);
        if (!withinRange(rule.field, *value))
            beyondRanges[QLatin1String(rule.name)] = valueJson(rule.field, *value);
    }
    const ReportedIdentity &identity = configuration.identity;
    QJsonObject printer;
    const std::pair<const char *, const std::string *> texts[] = {
        {"description", &identity.description}, {"model", &identity.model},
        {"serial", &identity.serial},           {"address", &identity.address},
        {"readAt", &identity.readAt},
    };
    for (const auto &[key, value] : texts)
        if (!value->empty())
            printer[QLatin1String(key)] = QString::fromStdString(*value);
    // Zero stands for no resolution; leaving it out loads as zero again, because toInt gives 0 for
    // a missing key.
    if (identity.resolutionDpi != 0)
        printer["resolutionDpi"] = identity.resolutionDpi;
    if (!beyondRanges.isEmpty())
        printer[QLatin1String(kReportedBeyondRanges)] = beyondRanges;
    // Dots are keyed by field name rather than by position, so files do not depend on the order of
    // kOffsetFields.
    QJsonObject offsetDots;
    for (std::size_t offset = 0; offset < kOffsetCount; ++offset)
        if (configuration.offsetDots[offset])
            offsetDots[QLatin1String(ruleOf(kOffsetFields[offset]).name)] =
                *configuration.offsetDots[offset];
    if (!offsetDots.isEmpty())
        printer[QLatin1String(kOffsetDots)] = offsetDots;
    // QJsonObject keeps its keys sorted, so the order of these entries does not show in the file,
    // and equal configurations give equal text.
    return {{"format", kConfigurationFormat},
            {"version", kConfigurationVersion},
            {"printer", printer},
            {"setup", setup}};
}

std::optional<Configuration> configurationFromJson(const QJsonObject &json, std::string &error) {
    for (const QString &key : json.keys())
        if (std::find(std::begin(kTopLevelFields), std::end(kTopLevelFields), key) ==
            std::end(kTopLevelFields)) {
            error = "unknown field \"" + key.toStdString() + "\"";
            return std::nullopt;
        }
    // A missing key reads as undefined, which equals neither constant, so leaving out format or
    // version is refused like a wrong one.
    if (json["format"] != QLatin1String(kConfigurationFormat)) {
        error = std::string("\"format\" must be \"") + kConfigurationFormat + "\"";
        return std::nullopt;
    }
    if (json["version"] != kConfigurationVersion) {
        error = "\"version\" must be " + std::to_string(kConfigurationVersion) +
                ", the only version this program reads";
        return std::nullopt;
    }
    if (!json["setup"].isObject()) {
        error = "missing field \"setup\"";
        return std::nullopt;
    }
    // toObject gives an empty object for a missing key, so a file written by hand can do without
    // the printer section and the two objects inside it.
    const QJsonObject setup = json["setup"].toObject();
    const QJsonObject printer = json["printer"].toObject();
    const QJsonObject beyondRanges = printer[QLatin1String(kReportedBeyondRanges)].toObject();
    const QJsonObject offsetDots = printer[QLatin1String(kOffsetDots)].toObject();
    // Catches misspelled names before any value is read; the loop below looks fields up by rule
    // and would pass over an unknown key in silence. The prefix tells which of the three objects
    // held it.
    for (const auto &[object, where] :
         {std::pair{&setup, std::string("setup.")},
          {&beyondRanges, std::string("printer.") + kReportedBeyondRanges + "."},
          {&offsetDots, std::string("printer.") + kOffsetDots + "."}})
        for (const QString &key : object->keys())
            if (!fieldNamed(key.toStdString())) {
                error = "unknown field \"" + where + key.toStdString() + "\"";
                return std::nullopt;
            }
    Configuration configuration;
    for (const FieldRule &rule : fieldRules()) {
        const QJsonValue value = setup[QLatin1String(rule.name)];
        // A value the printer did not report.
        if (value.isUndefined() || value.isNull())
            continue;
        const std::optional<int64_t> kept = keptValue(rule, value);
        // A value of the wrong kind is refused outright. One of the right kind but beyond its
        // range must equal the entry of the same name in reportedBeyondRanges; a missing entry
        // gives nullopt, which never equals a kept value. Changing such a value in setup alone
        // therefore works only if the new one is within the range.
        if (!kept || (!withinRange(rule.field, *kept) &&
                      kept != keptValue(rule, beyondRanges[QLatin1String(rule.name)]))) {
            error = std::string("\"setup.") + rule.name + "\" must be " + rangeText(rule);
            return std::nullopt;
        }
        configuration[rule.field] = *kept;
    }
    for (std::size_t offset = 0; offset < kOffsetCount; ++offset) {
        const char *name = ruleOf(kOffsetFields[offset]).name;
        const QJsonValue dots = offsetDots[QLatin1String(name)];
        if (dots.isUndefined())
            continue;
        // The limit of a million either way also keeps the cast to int32_t below within what that
        // type can hold.
        if (!dots.isDouble() || dots.toDouble() != std::round(dots.toDouble()) ||
            std::fabs(dots.toDouble()) > kMostOffsetDots) {
            error = std::string("\"printer.") + kOffsetDots + "." + name +
                    "\" must be a whole number of dots";
            return std::nullopt;
        }
        configuration.offsetDots[offset] = static_cast<int32_t>(dots.toDouble());
    }
    // What the printer said of itself is kept as it came; nothing of it is written back.
    configuration.identity = {text(printer["description"]),     text(printer["model"]),
                              text(printer["serial"]),          text(printer["address"]),
                              printer["resolutionDpi"].toInt(), text(printer["readAt"])};
    return configuration;
}

std::string configurationFileText(const Configuration &configuration) {
    return QJsonDocument(configurationJson(configuration))
        .toJson(QJsonDocument::Indented)
        .toStdString();
}

// The order of the checks decides which message a person gets and what the later steps may rely
// on. An error from readInput is passed on as it stands, while fail puts the input's name in front
// of the others.
std::optional<Configuration> loadConfigurationFile(const std::string &path, std::string &error) {
    auto fail = [&](const std::string &why) -> std::optional<Configuration> {
        error = inputName(path) + ": " + why;
        return std::nullopt;
    };
    const std::optional<QByteArray> bytes = readInput(path, error, kLargestFileBytes);
    if (!bytes)
        return std::nullopt;
    if (bytes->size() > kLargestFileBytes)
        return fail("too large for a configuration file");
    if (bytes->trimmed().isEmpty()) {
        error = inputName(path) + " is empty";
        return std::nullopt;
    }
    // Must come before Qt's parser, which would keep the last of two equal keys and leave no trace
    // of the first.
    if (const std::optional<std::string> problem = strictJsonProblem(bytes->toStdString()))
        return fail(*problem);
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail("not JSON: " + parseError.errorString().toStdString() + " at byte " +
                    std::to_string(parseError.offset));
    if (!document.isObject())
        return fail("not a configuration: the file holds no JSON object");
    // Asked before the field checks, so that some unrelated JSON file is named as such instead of
    // being faulted for its first unknown key.
    if (isAnotherProgramsFile(document.object())) {
        error = inputName(path) + " is no configuration file of this program";
        return std::nullopt;
    }
    std::string why;
    std::optional<Configuration> configuration = configurationFromJson(document.object(), why);
    if (!configuration)
        return fail(why);
    return configuration;
}

bool saveConfigurationFile(const std::string &path, const Configuration &configuration,
                           std::string &error) {
    // Written beside and renamed, so an interrupted save never leaves half a file.
    QSaveFile file(QString::fromStdString(path));
    const std::string bytes = configurationFileText(configuration);
    // The conditions run in order, so commit, which puts the new file in place, is reached only
    // after every byte was accepted. On a failure before that, QSaveFile drops its temporary file
    // and an existing file at path stays as it was.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        error = path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

// nameFor has to give a different name for each attempt, since a taken name is passed over only by
// asking for the next one.
std::optional<std::string>
saveNewConfigurationFile(const std::string &folder,
                         const std::function<std::string(int attempt)> &nameFor,
                         const Configuration &configuration, std::string &error) {
    const QDir where(QString::fromStdString(folder));
    for (int attempt = 0; attempt < kMostNameAttempts; ++attempt) {
        const QString path = where.filePath(QString::fromStdString(nameFor(attempt)));
        // Taking the name and filling the file are two steps, so that no other writer can take
        // the name between a look and the write, and no reader ever sees half a file.
        QFile name(path);
        // NewOnly makes the open fail if the file exists, so success means this call created the
        // name. After a failure, an existing path means the name is taken and the next is tried;
        // otherwise the cause lies elsewhere, such as a missing folder, and more names would not
        // help.
        if (!name.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(path))
                continue;
            error = path.toStdString() + ": " + name.errorString().toStdString();
            return std::nullopt;
        }
        // Closed before the save, because QSaveFile renames its own file over this empty one and
        // Windows can refuse to replace a file that is still open.
        name.close();
        if (!saveConfigurationFile(path.toStdString(), configuration, error)) {
            // Removes the empty file that held the name, so a failed save does not leave it
            // behind.
            name.remove();
            return std::nullopt;
        }
        return path.toStdString();
    }
    error = where.filePath(QString::fromStdString(nameFor(0))).toStdString() +
            ": every name tried is taken";
    return std::nullopt;
}
