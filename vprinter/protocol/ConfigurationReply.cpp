/*
 * Builds the texts a printer sends back to queries out of its remembered setup and its identity;
 * nothing is kept between calls. The configuration reply joins a record of items known by their
 * position, the model line and a run of key and value lines, while the status and network replies
 * consist of such lines alone. In these replies each line, the last included, ends with kLineEnd,
 * which a reader can rely on when cutting them up. modelLine returns its text without that ending,
 * so a caller that sends it alone must add it.
 */
#include "protocol/ConfigurationReply.h"

#include "protocol/LineEnd.h"

#include "Resolutions.h"

#include <cstdio>

namespace vprinter {
namespace {

constexpr const char *kFirmware = "V1.06 build 2026";

std::string oneDecimal(double millimetres) {
    char text[32];
    // Adding 0.0 turns -0.0 into 0.0.
    std::snprintf(text, sizeof text, "%.1f", millimetres + 0.0);
    return text;
}

// The paper type is sent as its enum value, so the numbers in PaperType are part of the reply. A
// default LabelSetup gives "^Q2,50.0,2.0,0.0".
std::string paperItem(const LabelSetup &setup) {
    return "^Q" + std::to_string(static_cast<int>(setup.paperType)) + "," +
           oneDecimal(setup.heightMm) + "," + oneDecimal(setup.gapMm) + "," +
           oneDecimal(setup.extraMm);
}

// Seventeen items; the reader takes 0, 1, 2, 5, 14 and 15, the rest only fill their places.
std::string setupRecord(const LabelSetup &setup, const Identity &identity) {
    const std::string items[] = {
        "^S" + std::to_string(setup.speed),
        "^H" + std::to_string(setup.darkness),
        "^W" + std::to_string(setup.widthMm),
        "^P" + std::to_string(setup.pageCount),
        "^C" + std::to_string(setup.copies),
        "^E" + std::to_string(setup.stopPositionMm),
        "^R" + std::to_string(setup.rightOffsetDots),
        "~Q" + std::to_string(setup.startOffsetDots),
        "^D" + std::to_string(identity.dpi),
        "^B0",
        "^F0",
        "^G0",
        "^K0",
        "^M0",
        setup.directThermal ? "^AD" : "^AT",
        paperItem(setup),
        "^N0",
    };
    std::string record;
    for (const std::string &item : items) {
        if (!record.empty())
            record += ';';
        record += item;
    }
    return record;
}

// Two blanks part the key from the value; a key shown with a colon brings its own, as "USB S/N:"
// does.
std::string detailLine(const std::string &key, const std::string &value) {
    return key + "  " + value + std::string(kLineEnd);
}

} // namespace

// A dpi that kResolutions does not list gets the dots per mm of the kResolution300 entry, while
// the replies still show the dpi as given.
int dotsPerMm(int dpi) {
    for (const Resolution &resolution : kResolutions)
        if (resolution.dpi == std::to_string(dpi))
            return resolution.dotsPerMm;
    return kResolutions[kResolution300].dotsPerMm;
}

std::string modelLine(const Identity &identity) {
    return identity.model + " " + kFirmware;
}

std::string configurationReply(const LabelSetup &setup, const Identity &identity) {
    return setupRecord(setup, identity) + std::string(kLineEnd) + modelLine(identity) +
           std::string(kLineEnd) + detailLine("USB S/N:", identity.serial) +
           detailLine("Resolution", std::to_string(identity.dpi) + " dpi") +
           detailLine("Horizontal Offset", std::to_string(setup.offsetXDots)) +
           detailLine("Vertical Offset", std::to_string(setup.offsetYDots)) +
           detailLine("Right Offset", std::to_string(setup.rightOffsetDots)) +
           detailLine("Start Offset", std::to_string(setup.startOffsetDots)) +
           detailLine("IP", identity.address + " static");
}

// The status and the job count are fixed texts; of the values, only the printed count varies.
std::string statusReply(bool withJobs, long long printed) {
    std::string reply = detailLine("Status", "00 Ready");
    if (withJobs)
        reply += detailLine("Jobs", "0") + detailLine("Printed", std::to_string(printed));
    return reply;
}

// Address and port come from the caller; netmask, gateway and MAC are fixed.
std::string networkReply(const Identity &identity, int port) {
    return detailLine("IP", identity.address + " static") + detailLine("Netmask", "255.0.0.0") +
           detailLine("Gateway", "0.0.0.0") + detailLine("MAC", "02:00:5E:00:12:34") +
           detailLine("Port", std::to_string(port));
}

} // namespace vprinter
