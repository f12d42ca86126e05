/*
 * Answers terminal questions, switches standard input to binary and turns Ctrl-C and Ctrl-Break
 * into a flag.
 */
#include "Console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

namespace {

std::atomic<bool> *g_stopAsked = nullptr;

BOOL WINAPI askStop(DWORD event) {
    // FALSE leaves other events, such as closing the console, to the next handler.
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    g_stopAsked->store(true);
    return TRUE;
}

} // namespace

bool standardErrorIsTerminal() {
    return ::_isatty(_fileno(stderr)) != 0;
}

bool standardOutputIsTerminal() {
    return ::_isatty(_fileno(stdout)) != 0;
}

void stopOnInterrupt(std::atomic<bool> &stopAsked) {
    g_stopAsked = &stopAsked;
    ::SetConsoleCtrlHandler(askStop, TRUE);
}

void readStandardInputAsBytes() {
    ::_setmode(_fileno(stdin), _O_BINARY);
}
