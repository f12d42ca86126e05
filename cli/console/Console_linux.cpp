#include "console/Console.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char *kClearLine = "\r\033[K";

std::atomic<bool> *g_stopAsked = nullptr;

void askStop(int) {
    g_stopAsked->store(true);
}

void writeAll(int fd, const char *bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

void writeAll(int fd, const std::string &text) {
    writeAll(fd, text.data(), text.size());
}

// Both lead to the same terminal, so that what one writes lands on the other's line.
bool sameTerminal(int a, int b) {
    struct stat first {};
    struct stat second {};
    return ::isatty(a) == 1 && ::isatty(b) == 1 && ::fstat(a, &first) == 0 &&
           ::fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

void flushStreams() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

} // namespace

bool standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

bool standardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

void stopOnInterrupt(std::atomic<bool> &stopAsked) {
    g_stopAsked = &stopAsked;
    struct sigaction action {};
    action.sa_handler = askStop;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

// Linux never translates what a program reads.
void readStandardInputAsBytes() {}

// Whoever writes to the terminal (the program, the library, Qt) writes into a pipe instead;
// one thread passes it on, after clearing the progress line. Only that thread and show() touch
// the terminal itself.
struct ProgressLine::Terminal {
    int terminal = -1;    // standard error as it was
    int savedOutput = -1; // standard output as it was, when it shares the terminal
    int captured = -1;    // the pipe's reading end
    int wake[2] = {-1, -1};
    std::thread forwarder;
    std::mutex writing;
    bool shown = false;
    bool atLineStart = true;

    bool capture();
    void forward();
    void pass(const char *bytes, std::size_t size);
    void release();
};

bool ProgressLine::Terminal::capture() {
    int ends[2];
    terminal = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (terminal < 0 || ::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(wake, O_CLOEXEC) != 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    captured = ends[0];
    ::fcntl(captured, F_SETFL, O_NONBLOCK);
    flushStreams();
    if (sameTerminal(STDOUT_FILENO, STDERR_FILENO)) {
        savedOutput = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        if (savedOutput >= 0)
            ::dup2(ends[1], STDOUT_FILENO);
    }
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
    forwarder = std::thread([this] { forward(); });
    return true;
}

void ProgressLine::Terminal::forward() {
    char buffer[4096];
    for (;;) {
        pollfd entries[2] = {{captured, POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (::poll(entries, 2, -1) < 0 && errno != EINTR)
            return;
        const bool ending = (entries[1].revents & POLLIN) != 0;
        // At the end, everything written before the terminal was given back is in the pipe.
        for (;;) {
            const ssize_t n = ::read(captured, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            pass(buffer, static_cast<std::size_t>(n));
        }
        if (ending)
            return;
    }
}

void ProgressLine::Terminal::pass(const char *bytes, std::size_t size) {
    std::lock_guard lock(writing);
    if (shown)
        writeAll(terminal, kClearLine);
    shown = false;
    writeAll(terminal, bytes, size);
    atLineStart = bytes[size - 1] == '\n';
}

void ProgressLine::Terminal::release() {
    if (forwarder.joinable()) {
        flushStreams();
        ::dup2(terminal, STDERR_FILENO);
        if (savedOutput >= 0)
            ::dup2(savedOutput, STDOUT_FILENO);
        writeAll(wake[1], "!", 1);
        forwarder.join();
    }
    if (shown)
        writeAll(terminal, kClearLine);
    for (int fd : {terminal, savedOutput, captured, wake[0], wake[1]})
        if (fd >= 0)
            ::close(fd);
}

ProgressLine::ProgressLine() : m_terminal(std::make_unique<Terminal>()) {
    // Without its own pipe the line would run into the others' lines: it is not shown.
    if (!m_terminal->capture()) {
        m_terminal->release();
        m_terminal.reset();
    }
}

ProgressLine::~ProgressLine() {
    if (m_terminal)
        m_terminal->release();
}

void ProgressLine::show(const std::string &text) {
    if (!m_terminal)
        return;
    std::lock_guard lock(m_terminal->writing);
    // A line someone has begun and not ended is left whole.
    if (!m_terminal->atLineStart)
        return;
    writeAll(m_terminal->terminal, kClearLine + text);
    m_terminal->shown = true;
}
