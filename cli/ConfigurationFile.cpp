/*
 * Writes a configuration as JSON and reads it back. Saving goes through configurationJson and
 * configurationFileText; loading reads a bounded number of bytes, parses them and hands the object
 * to configurationFromJson, which stops at the first problem and says what was expected. Reading
 * is strict about the setup, where each field must be present, known and in range, and lenient
 * about the printer's identity. Both directions walk the same field rules, so a field added there
 * is written and required at once. Reported offset dots are not stored, so a loaded configuration
 * has only tenths.
 */
#include "ConfigurationFile.h"

#include "StandardInput.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <cmath>
#include <cstring>

namespace {

// No configuration comes near this; it keeps a mistaken file from filling memory.
constexpr qint64 kLargestFileBytes = 1024 * 1024;

// Choices are written by name, so a file does not depend on their index. fieldValue is the reverse
// and has to accept whatever this writes for a valid value.
QJsonValue valueJson(Field field, int64_t value) {
    const FieldRule &rule = ruleOf(field);
    if (rule.kind == FieldKind::Choice)
        return QString::fromUtf8(shownValue(field, value));
    return fileNumber(field, value);
}

// Words the limits for an error message, so the bounds are shown as a person would type them.
// Label height, kept as 10 to 3000, reads "a number with at most one decimal from 1.0 to 300.0".
std::string rangeText(const FieldRule &rule) {
    if (rule.kind == FieldKind::Choice) {
        std::string names;
        for (const char *choice : rule.choices)
            names += (names.empty() ? "" : ", ") + std::string(choice);
        return "one of " + names;
    }
    // shownValue adds a space and the unit; both are cut off here because the file holds bare
    // numbers.
    auto bound = [&rule](int64_t value) {
        std::string text = shownValue(rule.field, value);
        return *rule.unit ? text.substr(0, text.size() - std::strlen(rule.unit) - 1) : text;
    };
    return std::string(rule.kind == FieldKind::Tenths ? "a number with at most one decimal"
                                                      : "a whole number") +
           " from " + bound(rule.minimum) + " to " + bound(rule.maximum);
}

std::optional<int64_t> fieldValue(const FieldRule &rule, const QJsonValue &json) {
    if (rule.kind == FieldKind::Choice) {
        // Only a string that equals a choice exactly is taken; the index as a number is refused.
        for (std::size_t i = 0; i < rule.choices.size(); ++i)
            if (json.isString() && json.toString() == QLatin1String(rule.choices[i]))
                return static_cast<int64_t>(i);
        return std::nullopt;
    }
    if (!json.isDouble())
        return std::nullopt;
    // Brings the number to its kept form before testing it. A height of 50.3 scales to about 503
    // and is kept; 50.25 scales to 502.5, half away from a whole number, and is refused. For
    // integers the factor is 1, so 8.0 passes as 8 and 8.5 does not.
    const double scaled = json.toDouble() * (rule.kind == FieldKind::Tenths ? 10 : 1);
    const double whole = std::round(scaled);
    // Tenths in binary are never exact: a tenth is a tenth within a rounding error.
    if (std::fabs(scaled - whole) > 1e-6 || whole < static_cast<double>(rule.minimum) ||
        whole > static_cast<double>(rule.maximum))
        return std::nullopt;
    // The range test has already passed, so the cast cannot overflow.
    return static_cast<int64_t>(whole);
}

// A value that is missing or not a string gives an empty string, not an error.
std::string text(const QJsonValue &value) {
    return value.toString().toStdString();
}

} // namespace

QJsonObject configurationJson(const Configuration &configuration) {
    QJsonObject setup;
    // QJsonObject sorts its keys, so the saved fields stand in alphabetical order, not in the
    // page's.
    for (const FieldRule &rule : fieldRules())
        setup[QLatin1String(rule.name)] = valueJson(rule.field, configuration[rule.field]);
    const ReportedIdentity &identity = configuration.identity;
    QJsonObject printer{
        {"description", QString::fromStdString(identity.description)},
        {"model", QString::fromStdString(identity.model)},
        {"serial", QString::fromStdString(identity.serial)},
        {"address", QString::fromStdString(identity.address)},
        {"resolutionDpi", identity.resolutionDpi},
        {"readAt", QString::fromStdString(identity.readAt)},
    };
    return {{"format", kConfigurationFormat},
            {"version", kConfigurationVersion},
            {"printer", printer},
            {"setup", setup}};
}

std::optional<Configuration> configurationFromJson(const QJsonObject &json, std::string &error) {
    // Unknown keys are refused instead of ignored, so a misspelled one cannot go unnoticed.
    for (const QString &key : json.keys())
        if (key != "format" && key != "version" && key != "printer" && key != "setup") {
            error = "unknown field \"" + key.toStdString() + "\"";
            return std::nullopt;
        }
    if (json["format"] != QLatin1String(kConfigurationFormat)) {
        error = std::string("\"format\" must be \"") + kConfigurationFormat + "\"";
        return std::nullopt;
    }
    // Compares JSON values, so a version written as a string does not match the number.
    if (json["version"] != kConfigurationVersion) {
        error = "\"version\" must be " + std::to_string(kConfigurationVersion) +
                ", the only version this program reads";
        return std::nullopt;
    }
    if (!json["setup"].isObject()) {
        error = "missing field \"setup\"";
        return std::nullopt;
    }
    const QJsonObject setup = json["setup"].toObject();
    // Runs before the search for missing fields, so a misspelled name is reported as unknown and
    // not as the absence of the right one.
    for (const QString &key : setup.keys())
        if (!fieldNamed(key.toStdString())) {
            error = "unknown field \"setup." + key.toStdString() + "\"";
            return std::nullopt;
        }
    Configuration configuration;
    for (const FieldRule &rule : fieldRules()) {
        const QJsonValue value = setup[QLatin1String(rule.name)];
        const std::string where = std::string("\"setup.") + rule.name + "\"";
        // Undefined means the key is absent. A null is present, so it goes on to fieldValue, which
        // refuses it with the expected range.
        if (value.isUndefined()) {
            error = "missing field " + where;
            return std::nullopt;
        }
        std::optional<int64_t> kept = fieldValue(rule, value);
        if (!kept) {
            error = where + " must be " + rangeText(rule);
            return std::nullopt;
        }
        configuration[rule.field] = *kept;
    }
    // What the printer said of itself is kept as it came; nothing of it is written back.
    const QJsonObject printer = json["printer"].toObject();
    // Filled by position in the order of ReportedIdentity. A missing printer object leaves the
    // strings empty and the resolution 0.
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

std::optional<Configuration> loadConfigurationFile(const std::string &path, std::string &error) {
    // Puts the input's name before each reason, so the checks below only say what is wrong.
    auto fail = [&](const std::string &why) -> std::optional<Configuration> {
        error = inputName(path) + ": " + why;
        return std::nullopt;
    };
    // readInput sets the error itself, which is why its failure returns without going through
    // fail.
    const std::optional<QByteArray> bytes = readInput(path, error, kLargestFileBytes);
    if (!bytes)
        return std::nullopt;
    // A file of exactly the limit passes; one byte more is refused before any parsing.
    if (bytes->size() > kLargestFileBytes)
        return fail("too large for a configuration file");
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail("not JSON: " + parseError.errorString().toStdString() + " at byte " +
                    std::to_string(parseError.offset));
    if (!document.isObject())
        return fail("not a configuration: the file holds no JSON object");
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
    // The order matters: commit, which puts the new file in place, runs only after the open and
    // the full write succeeded. On a failure before it, the QSaveFile is destroyed uncommitted and
    // a file already at the path keeps its content.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        error = path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}
