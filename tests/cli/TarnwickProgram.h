// Runs the built tarnwick program for a test, and reads what printers and transcripts kept.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace cli_test {

// The library's time limits the program runs with: each one read from the environment.
struct Timing {
    int replyTimeoutMs;
    int quietMs;
    int writeTimeoutMs;
    int replyLimitMs;
};

// Patient limits: on a loaded machine a printer's answer never comes too late, and every
// exchange with the virtual printer still ends on its answer, not on a limit.
inline constexpr Timing kPatient{10000, 200, 5000, 20000};
// Short limits, for runs whose duration is measured.
inline constexpr Timing kShort{300, 50, 500, 600};

// Fixed in the library.
inline constexpr int kConnectTimeoutMs = 3000;

// The most the library may wait in one action: the connect, a send the printer stops taking,
// two whole replies, and a close that waits for the printer to take the rest and then for its
// last word.
constexpr int libraryWaitMs(const Timing &timing) {
    return kConnectTimeoutMs + timing.writeTimeoutMs + 2 * timing.replyLimitMs +
           timing.writeTimeoutMs + timing.replyTimeoutMs;
}

// A run that keeps to the library's limits ends well inside this, however slowly a loaded
// machine runs the work around the waits.
inline constexpr int kHeadroom = 4;

struct Finished {
    bool ended = false; // within the bound; a program that did not was killed
    int status = -1;    // the exit status
    std::string out;
    std::string err;
    std::chrono::milliseconds took{};
};

// The test's environment with the library's limits set, and no port replacements: every
// printer a test names is reached the way its name says.
std::vector<std::string> libraryEnvironment(const Timing &timing);

// Runs a program to its end in folder, bounded, as runTarnwick runs tarnwick.
Finished runProgram(const std::string &program, const std::vector<std::string> &arguments,
                    const std::string &folder, const Timing &timing = kPatient,
                    const std::string &input = "/dev/null");
// Runs tarnwick with the arguments in folder, standard input read from the file input (empty
// by default), with the timing in its environment.
Finished runTarnwick(const std::vector<std::string> &arguments, const std::string &folder,
                     const Timing &timing = kPatient, const std::string &input = "/dev/null");
// The same with input's bytes as its standard input.
Finished runTarnwickWithInput(const std::vector<std::string> &arguments, const std::string &folder,
                              const std::string &input, const Timing &timing = kPatient);

std::string fileBytes(const std::string &path);
void writeFile(const std::string &path, const std::string &bytes);

// The text's lines, without their line ends.
std::vector<std::string> lines(const std::string &text);

// The bytes of a transcript's chunks of one direction, joined in order.
std::string transcriptBytes(const std::string &transcript, const std::string &direction);

// The bytes behind escaped text (\r, \n, \t, \\, \xHH); nothing when it is malformed.
std::optional<std::string> unescaped(const std::string &text);

} // namespace cli_test
