/*
 * Answers terminal questions with isatty and turns SIGINT and SIGTERM into a flag for the caller
 * to poll.
 */
#include "Console.h"

#include <csignal>
#include <unistd.h>

namespace {

std::atomic<bool> *g_stopAsked = nullptr;

void askStop(int) {
    g_stopAsked->store(true);
}

} // namespace

bool standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

bool standardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

void stopOnInterrupt(std::atomic<bool> &stopAsked) {
    // Set before the handlers are installed, since a signal may arrive right after.
    g_stopAsked = &stopAsked;
    struct sigaction action {};
    action.sa_handler = askStop;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

// Linux never translates what a program reads.
void readStandardInputAsBytes() {}
