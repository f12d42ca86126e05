#include "TarnwickProgram.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace cli_test {
namespace {

// No run of the program comes near this; it only ends a test whose program never ends.
constexpr std::chrono::seconds kRunLimit(120);

std::string everythingIn(int fd) {
    std::string bytes;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// The test's environment with the library's limits set, and no port replacements: every
// printer a test names is reached the way its name says.
std::vector<std::string> libraryEnvironment(const Timing &timing) {
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "PELCOM32_", 9) != 0)
            environment.emplace_back(*entry);
    environment.push_back("PELCOM32_REPLY_TIMEOUT_MS=" + std::to_string(timing.replyTimeoutMs));
    environment.push_back("PELCOM32_QUIET_MS=" + std::to_string(timing.quietMs));
    environment.push_back("PELCOM32_WRITE_TIMEOUT_MS=" + std::to_string(timing.writeTimeoutMs));
    environment.push_back("PELCOM32_REPLY_LIMIT_MS=" + std::to_string(timing.replyLimitMs));
    return environment;
}

Finished runProgram(const std::string &program, const std::vector<std::string> &arguments,
                    const std::string &folder, const Timing &timing, const std::string &input) {
    Finished finished;
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment = libraryEnvironment(timing);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // Unnamed files take the output, so a program that writes much never waits on a pipe.
    const int out = ::open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    const int err = ::open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        finished.err = "cannot start " + program + ": " + std::strerror(spawned);
        ::close(out);
        ::close(err);
        return finished;
    }

    // A process descriptor becomes readable when the program ends.
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    pollfd entry{process, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&entry, 1, static_cast<int>(std::chrono::milliseconds(kRunLimit).count()));
    while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    finished.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    ::close(process);
    finished.ended = ready > 0;
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    finished.out = everythingIn(out);
    finished.err = everythingIn(err);
    ::close(out);
    ::close(err);
    return finished;
}

Finished runTarnwick(const std::vector<std::string> &arguments, const std::string &folder,
                     const Timing &timing, const std::string &input) {
    return runProgram(TARNWICK_PATH, arguments, folder, timing, input);
}

Finished runTarnwickWithInput(const std::vector<std::string> &arguments, const std::string &folder,
                              const std::string &input, const Timing &timing) {
    // An unnamed file holds the input; the program opens it by its descriptor's name.
    const int in = ::open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    for (std::size_t at = 0; at < input.size();) {
        const ssize_t n = ::write(in, input.data() + at, input.size() - at);
        if (n <= 0)
            break;
        at += static_cast<std::size_t>(n);
    }
    Finished finished =
        runTarnwick(arguments, folder, timing, "/proc/self/fd/" + std::to_string(in));
    ::close(in);
    return finished;
}

std::string fileBytes(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void writeFile(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> found;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        found.push_back(text.substr(at, end - at));
    if (at < text.size())
        found.push_back(text.substr(at));
    return found;
}

// Each chunk is a heading "TIME CONNECTION sent|received N bytes", then its text and its hex.
std::string transcriptBytes(const std::string &transcript, const std::string &direction) {
    std::istringstream text(transcript);
    std::string line;
    std::string bytes;
    bool wanted = false;
    while (std::getline(text, line)) {
        if (!line.starts_with("  ")) {
            std::istringstream words(line);
            std::string time, connection, verb;
            words >> time >> connection >> verb;
            wanted = verb == direction;
            continue;
        }
        if (!wanted || !line.starts_with("  hex:"))
            continue;
        std::istringstream hex(line.substr(6));
        std::string pair;
        while (hex >> pair)
            bytes += static_cast<char>(hexDigit(pair[0]) * 16 + hexDigit(pair[1]));
    }
    return bytes;
}

std::optional<std::string> unescaped(const std::string &text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case 'r':
            bytes += '\r';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 't':
            bytes += '\t';
            break;
        case '\\':
            bytes += '\\';
            break;
        case 'x':
            if (i + 2 >= text.size() || hexDigit(text[i + 1]) < 0 || hexDigit(text[i + 2]) < 0)
                return std::nullopt;
            bytes += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
            break;
        default:
            return std::nullopt;
        }
    }
    return bytes;
}

} // namespace cli_test
