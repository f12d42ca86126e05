/*
 * Starts the vprinter program with its standard output on a pipe and its standard error in an
 * unnamed file. The constructor waits for the first line and takes the port from it; nextLabel()
 * reads on from the same pipe, so lines it skips are gone. A failed start does not throw but
 * leaves the announcement and port empty. The destructor stops the program before it closes the
 * descriptors.
 */
#include "VPrinterProcess.h"

#include "TestIo.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelcom_test {
namespace {

constexpr const char *kAnnouncement = "vprinter listening on 127.0.0.1:";
constexpr const char *kLabelLine = "label: ";
// Starting takes milliseconds; the limit only ends a test whose printer never comes up.
constexpr auto kStartLimit = std::chrono::seconds(30);

// One line, without its end; what arrived so far when the deadline passes or the output ends.
std::string readLine(int fd, std::chrono::steady_clock::time_point deadline, bool &complete) {
    std::string line;
    complete = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return line;
        // One byte at a time, because bytes read past the line's end would be lost to the next
        // call.
        const std::string byte = readExactly(fd, 1, static_cast<int>(left.count()));
        if (byte.size() != 1)
            return line;
        if (byte == "\n") {
            complete = true;
            return line;
        }
        line += byte;
    }
}

} // namespace

VPrinterProcess::VPrinterProcess(const std::vector<std::string> &arguments) {
    int output[2];
    if (::pipe(output) != 0)
        return;
    std::vector<char *> argv{const_cast<char *>(VPRINTER_PATH)};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    // A file takes any amount of error output without blocking the program, although it is read
    // only after the program has stopped.
    errors_ = ::open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // The copy does not inherit close-on-exec, so it stays open in the program.
    if (errors_ >= 0)
        posix_spawn_file_actions_adddup2(&actions, errors_, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    if (::posix_spawn(&pid_, VPRINTER_PATH, &actions, nullptr, argv.data(), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    // Kept open: the program announces every label picture on it.
    output_ = output[0];

    bool complete = false;
    // Our write end is closed by now, so a program that exits early ends the output at once
    // instead of using up the 30 seconds.
    announcement_ = readLine(output_, std::chrono::steady_clock::now() + kStartLimit, complete);
    // An address ending in ":40123" gives port "40123". Any other first line stays in
    // announcement_ but leaves port_ empty.
    if (announcement_.starts_with(kAnnouncement))
        port_ = announcement_.substr(std::string(kAnnouncement).size());
}

VPrinterProcess::~VPrinterProcess() {
    stop();
    if (output_ >= 0)
        ::close(output_);
    if (errors_ >= 0)
        ::close(errors_);
}

void VPrinterProcess::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        // The process has been waited for and its number may be reused, so the destructor's second
        // stop() must not signal it.
        pid_ = -1;
    }
}

std::string VPrinterProcess::stopAndTakeErrors() {
    stop();
    std::string errors;
    if (errors_ < 0)
        return errors;
    char buffer[4096];
    for (off_t at = 0;;) {
        // The program's writes moved the file position that both descriptors share, so reading
        // uses its own offset from 0.
        ssize_t n = ::pread(errors_, buffer, sizeof buffer, at);
        if (n <= 0)
            return errors;
        errors.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

std::string VPrinterProcess::nextLabel(int timeoutMs) {
    // One deadline covers all skipped lines, so other output cannot prolong the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        bool complete = false;
        const std::string line = readLine(output_, deadline, complete);
        if (!complete)
            return {};
        if (line.starts_with(kLabelLine))
            return line.substr(std::string(kLabelLine).size());
    }
}

} // namespace pelcom_test
