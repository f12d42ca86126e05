// The virtual printer's command line.
#pragma once

#include "ConfigurationReply.h"

#include <optional>
#include <string>
#include <vector>

namespace vprinter {

struct Options {
    int port = 0; // 0: any free port
    std::string logPath;
    std::string labelsDirectory; // empty: labels are drawn but not written
    Identity identity;
};

// The default model of a resolution: TW-2408 (200 dpi), TW-3412 (300), TW-6024 (600).
std::string defaultModel(int dpi);

// --port N, --log FILE, --labels DIR, --model NAME, --dpi 200|300|600, --serial S. nullopt with a
// message in error for anything else.
std::optional<Options> parseOptions(const std::vector<std::string> &arguments, std::string &error);

} // namespace vprinter
