#include "server/Options.h"

#include "protocol/LabelSetup.h"

namespace vprinter {
namespace {

constexpr const char *kDefaultSerial = "TWV0001234";

} // namespace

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
    default:
        return "TW-3412";
    }
}

std::optional<Options> parseOptions(const std::vector<std::string> &arguments, std::string &error) {
    Options options;
    options.identity.serial = kDefaultSerial;
    std::optional<std::string> model;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string &name = arguments[i];
        if (i + 1 >= arguments.size()) {
            error = "missing value after " + name;
            return std::nullopt;
        }
        const std::string &value = arguments[i + 1];
        if (name == "--port") {
            auto port = parseInteger(value);
            if (!port || *port < 0 || *port > 65535) {
                error = "--port needs a number from 0 to 65535";
                return std::nullopt;
            }
            options.port = *port;
        } else if (name == "--dpi") {
            auto dpi = parseInteger(value);
            if (!dpi || (*dpi != 200 && *dpi != 300 && *dpi != 600)) {
                error = "--dpi needs 200, 300 or 600";
                return std::nullopt;
            }
            options.identity.dpi = *dpi;
        } else if (name == "--log") {
            options.logPath = value;
        } else if (name == "--labels") {
            options.labelsDirectory = value;
        } else if (name == "--model") {
            model = value;
        } else if (name == "--fault") {
            auto fault = parseFault(value);
            if (!fault) {
                error = "--fault needs close-at-accept, close-mid-reply, trickle:MS, flood, "
                        "silent, reset-after:BYTES or stop-reading";
                return std::nullopt;
            }
            options.fault = *fault;
        } else if (name == "--serial") {
            options.identity.serial = value;
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    options.identity.model = model ? *model : defaultModel(options.identity.dpi);
    // The window takes the model up to its first "." and finds keys anywhere in the reply.
    if (options.identity.model.find('.') != std::string::npos ||
        options.identity.model.find("IP") != std::string::npos) {
        error = "--model may not contain \".\" or \"IP\"";
        return std::nullopt;
    }
    if (options.identity.serial.find("IP") != std::string::npos) {
        error = "--serial may not contain \"IP\"";
        return std::nullopt;
    }
    return options;
}

} // namespace vprinter
