// A Pelcom32.dll of the tests' own, for programs under Wine: the recording library, each call
// appended as one line to the file PELCOM32_STAND_IN_LOG names, and the bytes of the file
// PELCOM32_STAND_IN_REPLY names given back after each configuration query, as a printer
// answers it.
#include "FakePelcom32.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Line ends and other control bytes in the texts are written escaped, so that a call stays one
// line.
std::string journalLine(const fake_pelcom::Call &call) {
    std::string line;
    for (const char c : call.str()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            line += "\\\\";
        else if (c == '\r')
            line += "\\r";
        else if (c == '\n')
            line += "\\n";
        else if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        } else
            line += c;
    }
    return line + '\n';
}

void journal(const fake_pelcom::Call &call) {
    if (const char *log = std::getenv("PELCOM32_STAND_IN_LOG"))
        std::ofstream(log, std::ios::binary | std::ios::app) << journalLine(call);
    const char *reply = std::getenv("PELCOM32_STAND_IN_REPLY");
    if (reply && call.name == "sendcommand" &&
        call.args.at(0).find("^XGET,CONFIG") != std::string::npos) {
        std::ifstream file(reply, std::ios::binary);
        fake_pelcom::queueReply(std::string(std::istreambuf_iterator<char>(file), {}));
    }
}

[[maybe_unused]] const bool journalling = [] {
    fake_pelcom::onCall(journal);
    return true;
}();

} // namespace
