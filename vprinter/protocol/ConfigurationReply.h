// What the printer answers to its queries: the configuration (a one-line setup record, then
// "key  value" lines), the model line, the status and the network settings.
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

// "Status  00 Ready"; with the jobs, also the labels printed since the start.
std::string statusReply(bool withJobs, long long printed);

// The identity's address and the port the printer listens on.
std::string networkReply(const Identity &identity, int port);

} // namespace vprinter
