// What the command line asks of the console it runs in: whether a person is watching, a line
// that shows them how far the work is, a stop asked for with Ctrl-C, and standard input as
// bytes.
#pragma once

#include <atomic>
#include <memory>
#include <string>

bool standardErrorIsTerminal();
bool standardOutputIsTerminal();

// From now on Ctrl-C (and, on Linux, SIGTERM) only sets the flag; the work in hand ends within
// the library's limits and what finished is reported.
void stopOnInterrupt(std::atomic<bool> &stopAsked);

// Standard input read as it comes, byte for byte: no line ends translated, no end-of-file byte.
void readStandardInputAsBytes();
// A line on standard error, at a terminal, that says how far the work is. While one lives,
// whatever reaches that terminal (the program's lines, the library's, on standard error or on
// standard output) clears it first, so no line runs into it; it is gone when the object is.
class ProgressLine {
  public:
    ProgressLine();
    ~ProgressLine();
    ProgressLine(const ProgressLine &) = delete;
    ProgressLine &operator=(const ProgressLine &) = delete;

    void show(const std::string &text);

  private:
    struct Terminal;
    std::unique_ptr<Terminal> m_terminal;
};
