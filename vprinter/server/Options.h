// The virtual printer's command line.
#pragma once

#include "protocol/ConfigurationReply.h"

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

struct Options {
    int port = 0; // 0: any free port
    Fault fault;
    std::string logPath;
    std::string labelsDirectory; // empty: labels are drawn but not written
    Identity identity;
};

// The default model of a resolution: TW-2408 (200 dpi), TW-3412 (300), TW-6024 (600).
std::string defaultModel(int dpi);

// --port N, --log FILE, --labels DIR, --model NAME, --dpi 200|300|600, --serial S, --fault MODE.
// nullopt with a
// message in error for anything else.
std::optional<Options> parseOptions(const std::vector<std::string> &arguments, std::string &error);

} // namespace vprinter
