#include "console/Console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <stdio.h>

namespace {

constexpr const char *kClearLine = "\r\033[K";

std::atomic<bool> *g_stopAsked = nullptr;

BOOL WINAPI askStop(DWORD event) {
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

// Here the line is drawn over and cleared at the end; lines written meanwhile are not held
// back for it.
struct ProgressLine::Terminal {
    bool shown = false;
};

ProgressLine::ProgressLine() : m_terminal(std::make_unique<Terminal>()) {}

ProgressLine::~ProgressLine() {
    if (m_terminal->shown)
        std::cerr << kClearLine << std::flush;
}

void ProgressLine::show(const std::string &text) {
    std::cerr << kClearLine << text << std::flush;
    m_terminal->shown = true;
}
