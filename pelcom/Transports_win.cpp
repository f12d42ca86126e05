// TEMPORARY stand-in so that Pelcom32.dll links on Windows before its Win32 transports and the
// portable PCX reader arrive: every open fails and says so, and no image file loads. To be
// replaced by the real Win32 side, not extended.
#include "CupsDriverTransport.h"
#include "ImageFiles.h"
#include "OpenFailure.h"
#include "OpenTarget.h"

#include <cstdio>

namespace pelcom {

std::unique_ptr<Connection> openTarget(const Target &, LineSetup) {
    reportOpenFailure("Pelcom32: cannot open: no transports on Windows yet");
    return nullptr;
}

std::unique_ptr<Connection> openQueueJob(const std::string &, const Timing &) {
    reportOpenFailure("Pelcom32: cannot open: no transports on Windows yet");
    return nullptr;
}

std::string portFailureLine(const std::string &port, const std::string &reason) {
    return "Pelcom32: cannot open " + port + ": " + reason;
}

void reportOpenFailure(const std::string &line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::optional<GreyImage> loadImageForPrinter(const std::string &, std::initializer_list<ImageKind>,
                                             int) {
    return std::nullopt;
}

} // namespace pelcom
