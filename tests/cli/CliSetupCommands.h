// The command line's setup commands for a configuration reply, behind a function of plain types:
// the command layer's headers and the window's cannot share one translation unit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli_test {

struct CliSetup {
    std::vector<std::string> commands; // every field's, as apply sends them
    int32_t dotsPerMm = 0;
};

// Nothing when the reply holds no configuration.
std::optional<CliSetup> cliSetupFor(const std::string &reply);

} // namespace cli_test
