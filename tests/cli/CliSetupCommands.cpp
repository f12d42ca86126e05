#include "CliSetupCommands.h"

#include "configuration/Configuration.h"

namespace cli_test {

std::optional<CliSetup> cliSetupFor(const std::string &reply) {
    std::string error;
    std::optional<Configuration> configuration = configurationFromReply(reply, error);
    if (!configuration)
        return std::nullopt;
    // As a configuration file holds it: the page's millimetres, not the printer's dots.
    configuration->offsetDots = {};
    std::vector<Field> all;
    for (const FieldRule &rule : fieldRules())
        all.push_back(rule.field);
    const int32_t dotsPerMm = configuration->identity.resolutionDpi / 25;
    return CliSetup{planSetup(*configuration, *configuration, all, dotsPerMm).commands, dotsPerMm};
}

} // namespace cli_test
