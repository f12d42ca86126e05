// The answer to the configuration query: a one-line setup record, then "key  value" lines.
#pragma once

#include "protocol/LabelSetup.h"

#include <string>

namespace vprinter {

struct Identity {
    std::string model;
    int dpi = 300;
    std::string serial;
    std::string address = "127.0.0.1";
};

int dotsPerMm(int dpi);

// The model name and the firmware text, as the reply's second line.
std::string modelLine(const Identity &identity);

std::string configurationReply(const LabelSetup &setup, const Identity &identity);

} // namespace vprinter
