// A recording stand-in for the printer I/O library: every call is kept with its arguments,
// and open results, reply chunks and the version text are played as scripted.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace fake_pelcom {

struct Call {
    std::string name;
    std::vector<std::string> args; // texts as their bytes, integers in decimal
    std::string bytes;             // sendbuf's block, exact

    // Reads like the library call: openport(6), OpenNet(0.0.0.0, 9100), closeport().
    std::string str() const;
};

void reset();      // calls and script
void clearCalls(); // calls only; the script stays
const std::vector<Call> &calls();
std::vector<std::string> log();                            // str() of every call, in order
std::vector<std::string> namesOf(const std::string &name); // str() of the calls of one operation
std::vector<std::string> sentCommands(); // the texts of every sendcommand, in order

// Runs after each call is recorded, with the call.
void onCall(std::function<void(const Call &)> action);
void setOpenResult(int32_t result); // every open operation returns this (default 1)
// Runs in each sendbuf after the block was taken, as if while the library was sending it.
void onSend(std::function<void()> action);
std::string sentBytes();                   // every sendbuf's block, joined in order
void queueReply(const std::string &chunk); // next RcvBuf delivers this (split if too big)
void queueReplyChunks(const std::vector<std::string> &chunks);
// Every send (commands, buffers, label elements) returns result and, when it fails, leaves
// error in errno; default 1.
void setSendResult(int32_t result, int error = 0);
void setCloseResult(int32_t result, int error = 0); // closeport returns this (default 1)
void setVersion(const std::string &bytes);          // written by GetDllVersion, zero added if room

} // namespace fake_pelcom
