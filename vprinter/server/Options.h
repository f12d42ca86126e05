// The virtual printer's command line.
#pragma once

#include "protocol/ConfigurationReply.h"
#include "protocol/LabelSetup.h"

#include <optional>
#include <string>
#include <vector>

namespace vprinter {

// A printer that misbehaves on purpose, for testing its peers.
struct Fault {
    enum class Mode {
        None,
        CloseAtAccept, // closes each connection as soon as it is taken
        CloseMidReply, // sends the first half of a reply, then closes
        Trickle,       // sends replies one byte every value ms
        Flood,         // answers anything with bytes that never end
        Silent,        // takes everything, answers nothing
        ResetAfter,    // takes value bytes of a connection, then resets it
        StopReading,   // reads nothing until the peer closes its side
    };
    Mode mode = Mode::None;
    int value = 0;
};

// close-at-accept, close-mid-reply, trickle:N, flood, silent, reset-after:N, stop-reading.
std::optional<Fault> parseFault(const std::string &text);

// One printer of the process: who it is, how it left the factory, how it misbehaves and where it
// writes.
struct PrinterOptions {
    Identity identity; // its address is the one it listens on
    LabelSetup factory;
    Fault fault;
    std::string logPath;         // empty: nothing is logged
    std::string labelsDirectory; // empty: labels are drawn but not written
};

struct Options {
    int port = 0;                         // 0: any free port
    int fleet = 0;                        // 0: one printer, announced as it always was
    std::vector<PrinterOptions> printers; // one, or the fleet's in order
};

// The default model of a resolution: TW-2408 (200 dpi), TW-3412 (300), TW-6024 (600).
std::string defaultModel(int dpi);

// --port N, --log FILE, --labels DIR, --model NAME, --dpi 200|300|600, --serial S, --fault MODE,
// and for many printers --fleet N, --fleet-address FIRST and --fault MODE@INDEXES. nullopt with
// a message in error for anything else.
std::optional<Options> parseOptions(const std::vector<std::string> &arguments, std::string &error);

} // namespace vprinter
