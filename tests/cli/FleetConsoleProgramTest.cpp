// A fleet as a person and a shell see it: at a terminal the progress line never has another line
// run into it and is gone at the end; a scan of a /8 answers at once, in little memory, and stops
// on Ctrl-C.
#include "TarnwickProgram.h"
#include "TestIo.h"
#include "VPrinterFleet.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace cli_test {
namespace {

constexpr const char *kClearLine = "\r\033[K";

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer holds on to freed memory; the bound is for the program as it ships.
constexpr bool kMemoryAsShipped = false;
#else
constexpr bool kMemoryAsShipped = true;
#endif

// Everything the program wrote to a terminal that stands for its standard error (and for its
// standard output too when asked; else that goes to a file, as "> out.txt" does).
std::string terminalOfRun(const std::vector<std::string> &arguments, bool outputToTerminal,
                          const std::string &folder) {
    int terminal = -1;
    int program = -1;
    if (::openpty(&terminal, &program, nullptr, nullptr, nullptr) != 0)
        return "no pseudo-terminal: " + std::string(std::strerror(errno));
    const int file = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    std::vector<char *> argv{const_cast<char *>(TARNWICK_PATH)};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    // A silent printer gives up in about a second, while the progress line is drawn.
    std::vector<std::string> environment{"PELCOM32_REPLY_TIMEOUT_MS=1500",
                                         "PELCOM32_REPLY_LIMIT_MS=3000"};
    for (char **entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "PELCOM32_", 9) != 0)
            environment.emplace_back(*entry);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputToTerminal ? program : file, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, program, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, terminal);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, TARNWICK_PATH, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(program);
    ::close(file);
    std::string seen;
    if (spawned != 0) {
        ::close(terminal);
        return "cannot start " + std::string(TARNWICK_PATH);
    }
    // The terminal ends (EIO) once the program and all it holds are gone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd entry{terminal, POLLIN, 0};
        if (::poll(&entry, 1, 1000) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(terminal);
    return seen;
}

// The pieces between two clearings of the line.
std::vector<std::string> betweenClearings(const std::string &text) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    for (std::size_t next; (next = text.find(kClearLine, at)) != std::string::npos;
         at = next + std::strlen(kClearLine))
        pieces.push_back(text.substr(at, next - at));
    pieces.push_back(text.substr(at));
    return pieces;
}

TEST(FleetConsoleProgramTest, TheProgressLineIsClearedBeforeAnyOtherLineAndAtTheEnd) {
    QString block;
    const auto fleet =
        pelcom_test::fleetOnFreeBlock({"--fleet", "4", "--fault", "silent@2,4"}, block);
    ASSERT_TRUE(fleet) << "port 9100 taken on every block tried";
    QTemporaryDir folder;
    // The healthy printers, a silent one failing as the line is shown, and an address where
    // nothing listens, whose failure the library reports too.
    const std::vector<std::string> read{"read",
                                        "--jobs",
                                        "2",
                                        block.toStdString() + "1",
                                        block.toStdString() + "2",
                                        block.toStdString() + "3",
                                        block.toStdString() + "4",
                                        block.toStdString() + "200"};
    for (const bool outputToTerminal : {false, true}) {
        SCOPED_TRACE(outputToTerminal ? "output at the terminal" : "output to a file");
        const std::string seen = terminalOfRun(read, outputToTerminal, folder.path().toStdString());
        ASSERT_NE(seen.find(" to go"), std::string::npos) << "no progress line:\n" << seen;
        EXPECT_NE(seen.find("tarnwick: The printer on " + block.toStdString() + "2 gave no"),
                  std::string::npos)
            << seen;
        EXPECT_NE(seen.find("Pelcom32: cannot connect to " + block.toStdString() + "200"),
                  std::string::npos)
            << seen;
        const std::vector<std::string> pieces = betweenClearings(seen);
        for (const std::string &piece : pieces)
            if (piece.find(" to go") != std::string::npos) {
                EXPECT_EQ(piece.find('\n'), std::string::npos) << "a line ran into it:\n" << piece;
            }
        EXPECT_EQ(pieces.back().find(" to go"), std::string::npos) << "left on the screen";
    }
}

long peakMemoryKib(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return -1;
}

TEST(FleetConsoleProgramTest, AScanOfASlashEightAnswersAtOnceInLittleMemoryAndStopsOnCtrlC) {
    constexpr int kPrinters = 4;
    constexpr long kMostKib = 64 * 1024;
    // A port of its own on the first addresses of 127.0.0.0/8, so that no other test's
    // printers are in the scan.
    std::unique_ptr<pelcom_test::Fleet> fleet;
    std::string port;
    for (int attempt = 0; attempt < 20 && !(fleet && fleet->ready()); ++attempt) {
        port = pelcom_test::closedLoopbackPort();
        fleet = std::make_unique<pelcom_test::Fleet>(QStringList{
            "--fleet", QString::number(kPrinters), "--port", QString::fromStdString(port)});
    }
    ASSERT_TRUE(fleet && fleet->ready()) << "no port free on the fleet's addresses";

    QProcess scan;
    scan.start(TARNWICK_PATH, {"scan", "127.0.0.0/8", "--force", "--port",
                               QString::fromStdString(port), "--json"});
    ASSERT_TRUE(scan.waitForStarted());
    const auto started = std::chrono::steady_clock::now();
    auto since = [](std::chrono::steady_clock::time_point from) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - from);
    };
    std::string out;
    auto printersFound = [&out] { return std::count(out.begin(), out.end(), '\n'); };
    while (printersFound() < kPrinters && scan.waitForReadyRead(30000))
        out += scan.readAllStandardOutput().toStdString();
    ASSERT_EQ(printersFound(), kPrinters) << out;
    EXPECT_LT(since(started), std::chrono::seconds(10)) << "the first printers came late";

    // Its peak while it goes through the addresses after them.
    long peakKib = 0;
    for (const auto watching = std::chrono::steady_clock::now();
         since(watching) < std::chrono::seconds(2); scan.waitForFinished(100))
        peakKib = std::max(peakKib, peakMemoryKib(scan.processId()));
    EXPECT_GT(peakKib, 0);
    if (kMemoryAsShipped) {
        EXPECT_LT(peakKib, kMostKib);
    }

    const auto interrupted = std::chrono::steady_clock::now();
    ::kill(static_cast<pid_t>(scan.processId()), SIGINT);
    ASSERT_TRUE(scan.waitForFinished(60000));
    EXPECT_LT(since(interrupted), std::chrono::seconds(10));
    EXPECT_EQ(scan.exitCode(), 130);
    out += scan.readAllStandardOutput().toStdString();
    const std::vector<std::string> all = lines(out);
    const QJsonObject summary = QJsonDocument::fromJson(QByteArray::fromStdString(all.back()))
                                    .object()["summary"]
                                    .toObject();
    EXPECT_EQ(summary["stopped"], QJsonValue(true)) << all.back();
    EXPECT_EQ(summary["found"], kPrinters) << all.back();
    const qint64 addresses = summary["printers"].toInteger();
    EXPECT_EQ(addresses, (qint64{1} << 24) - 2);
    EXPECT_GT(addresses - summary["leftAlone"].toInteger(), 1000) << "it went past the printers";
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kPrinters + 1))
        << "the addresses not started after Ctrl-C are counted, not listed";
}

} // namespace
} // namespace cli_test
