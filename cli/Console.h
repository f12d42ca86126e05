// What the command line asks of the console it runs in: whether a person is watching, a stop
// asked for with Ctrl-C, and standard input as bytes.
#pragma once

#include <atomic>

bool standardErrorIsTerminal();
bool standardOutputIsTerminal();

// From now on Ctrl-C (and, on Linux, SIGTERM) only sets the flag; the work in hand ends within
// the library's limits and what finished is reported.
void stopOnInterrupt(std::atomic<bool> &stopAsked);

// Standard input read as it comes, byte for byte: no line ends translated, no end-of-file byte.
void readStandardInputAsBytes();
