#include "commands/Commands.h"

#include <cctype>

namespace {

constexpr const char *kNotReported = "not reported";

// Anything but letters, digits, "-" and "_" made "_", so that no name can point elsewhere.
std::string safeInFileName(std::string text) {
    for (char &c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            c = '_';
    return text;
}

} // namespace

std::string configurationText(const std::string &printer, const Configuration &configuration) {
    const ReportedIdentity &identity = configuration.identity;
    std::string text = printer + ": " + identity.description + "\n";
    auto line = [&text](const std::string &label, const std::string &value) {
        text += "  " + label + std::string(label.size() < 26 ? 26 - label.size() : 1, ' ') + value +
                "\n";
    };
    auto reported = [](const std::string &value) {
        return value.empty() ? std::string(kNotReported) : value;
    };
    line("model", reported(identity.model));
    line("serial", reported(identity.serial));
    line("resolution", std::to_string(identity.resolutionDpi) + " dpi");
    line("address", reported(identity.address));
    for (const FieldRule &rule : fieldRules()) {
        const std::optional<int64_t> value = configuration[rule.field];
        line(rule.label, value ? shownValue(rule.field, *value) : kNotReported);
    }
    return text;
}

std::string printerFileStem(const Configuration &configuration, const PrinterName &name) {
    return safeInFileName(configuration.identity.serial.empty() ? name.text
                                                                : configuration.identity.serial);
}

std::string printerFileName(const Configuration &configuration, const PrinterName &name,
                            const std::string &prefix, const std::string &suffix, int attempt) {
    const std::string stem = printerFileStem(configuration, name);
    const std::string address = safeInFileName(name.text);
    // A printer without a serial is already named by its address.
    const bool addressAdded = attempt >= 1 && address != stem;
    const int number = addressAdded ? attempt : attempt + 1;
    return prefix + stem + (addressAdded ? "-" + address : "") + suffix +
           (number >= 2 ? "-" + std::to_string(number) : "") + ".json";
}

PrinterResult failure(ErrorKind kind, const std::string &why) {
    return {false, false, why, {}, kind};
}

PrinterResult failure(const Problem &problem) {
    return failure(problem.kind, problem.message);
}
