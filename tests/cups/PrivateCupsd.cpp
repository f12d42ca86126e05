/*
 * Runs one cupsd for the whole test program. A global GoogleTest environment constructs the
 * PrivateCupsd before the first test and destroys it after the last. Construction creates the
 * directory, writes the configuration, spawns the process and polls its socket. Nothing throws for
 * a scheduler that cannot start: the reason goes into failure_, and an empty failure_ is what
 * running() reports, so tests can skip. pid_ is above 0 only while there is a child to stop and
 * reap.
 */
#include "PrivateCupsd.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace cups_test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kStartDeadline = std::chrono::seconds(30);
constexpr auto kStopDeadline = std::chrono::seconds(10);
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// cupsd lives in sbin, which a test's PATH may lack.
std::string findProgram(const std::string &name) {
    // A std::string must not be built from null, which getenv returns for an unset variable.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    path += ":/usr/sbin:/sbin";
    std::istringstream directories(path);
    // An empty PATH entry means the current directory and is passed over.
    for (std::string directory; std::getline(directories, directory, ':');)
        if (!directory.empty() && ::access((directory + "/" + name).c_str(), X_OK) == 0)
            return directory + "/" + name;
    return {};
}

// Every file of the scheduler stays in its own directory, the printcap too (else /run/cups).
// SystemGroup names a group every system has.
constexpr const char *kFilesConfiguration = R"(ServerRoot @ROOT@/conf
RequestRoot @ROOT@/spool
CacheDir @ROOT@/cache
StateDir @ROOT@/state
TempDir @ROOT@/temp
ErrorLog @ROOT@/log/error_log
AccessLog @ROOT@/log/access_log
PageLog @ROOT@/log/page_log
Printcap @ROOT@/state/printcap
SystemGroup root
)";

// Reachable through its socket only, announcing nothing; whoever reaches it may do anything.
constexpr const char *kSchedulerConfiguration = R"(LogLevel debug
Listen @ROOT@/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

std::string withRoot(std::string text, const std::string &root) {
    const std::string placeholder = "@ROOT@";
    // The search goes on behind the inserted root, so a root that itself contained the placeholder
    // could not loop forever.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + root.size()))
        text.replace(at, placeholder.size(), root);
    return text;
}

void writeFile(const fs::path &path, const std::string &text) {
    // The stream closes with this statement, so the text is on file before cupsd is spawned.
    std::ofstream(path) << text;
}

bool reachable(const std::string &socketPath) {
    // The 1000 ms bound how long one attempt can hold up the polling in start(). The connection is
    // closed at once, since being accepted is all that is asked.
    http_t *http = httpConnect2(socketPath.c_str(), ippPort(), nullptr, AF_LOCAL,
                                HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
    if (http == nullptr)
        return false;
    httpClose(http);
    return true;
}

} // namespace

PrivateCupsd::PrivateCupsd() {
    std::error_code noTemporaryDirectory;
    fs::path base = fs::temp_directory_path(noTemporaryDirectory);
    std::string pattern = (base / "tarnwick-cupsd-XXXXXX").string();
    // The error is tested first, so mkdtemp never runs on a pattern without a base directory.
    // mkdtemp replaces the X's in the string itself, and pattern then is the real path.
    if (noTemporaryDirectory || ::mkdtemp(pattern.data()) == nullptr) {
        failure_ = "cannot create a temporary directory in " + base.string();
        return;
    }
    // Set only once the directory exists, because the destructor deletes whatever root_ names.
    root_ = pattern;
    socketPath_ = root_ + "/cups.sock";
    ::setenv("CUPS_SERVER", socketPath_.c_str(), 1);
    // The address field must also hold the closing zero byte, so a path as long as the field is
    // already too long.
    if (socketPath_.size() >= sizeof(sockaddr_un::sun_path)) {
        failure_ = "the socket path " + socketPath_ + " is too long; set TMPDIR to a shorter one";
        return;
    }
    start();
}

PrivateCupsd::~PrivateCupsd() {
    // cupsd writes into the directory, so it has to be gone before the directory is removed.
    stop();
    if (!root_.empty()) {
        // The overload with an error code does not throw on a file system error, which in a
        // destructor would end the program.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
}

void PrivateCupsd::writeConfiguration() const {
    for (const char *directory : {"conf", "spool", "cache", "state", "temp", "log"})
        fs::create_directories(fs::path(root_) / directory);
    // Run as root, cupsd starts backends as its User (lp; it refuses root), and they must
    // reach the spool through this directory.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    writeFile(fs::path(root_) / "conf/cups-files.conf", withRoot(kFilesConfiguration, root_));
    writeFile(fs::path(root_) / "conf/cupsd.conf", withRoot(kSchedulerConfiguration, root_));
}

void PrivateCupsd::start() {
    const std::string cupsd = findProgram("cupsd");
    if (cupsd.empty()) {
        failure_ = "cupsd is not installed (package cups-daemon)";
        return;
    }
    writeConfiguration();
    const std::string output = root_ + "/log/cupsd.out";
    // With -f cupsd stays in the foreground, so pid_ is the scheduler itself. Otherwise it would
    // detach, and the child watched here would exit while the scheduler ran on.
    std::vector<std::string> arguments{
        cupsd, "-f", "-c", root_ + "/conf/cupsd.conf", "-s", root_ + "/conf/cups-files.conf"};
    std::vector<char *> argv;
    // argv points into these strings, so arguments must not change until the spawn is done.
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added: standard output is opened first, then standard
    // error joins it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    int spawned = ::posix_spawn(&pid_, cupsd.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // After a failed spawn pid_ has no defined value, and stop() must not signal it.
        pid_ = -1;
        failure_ = "cannot run " + cupsd;
        return;
    }

    for (auto end = Clock::now() + kStartDeadline; Clock::now() < end;
         std::this_thread::sleep_for(kPollInterval)) {
        // Looks for an early exit before trying the socket, so that a bad configuration is
        // reported at once and not after 30 s. A successful waitpid reaps the child, and its
        // number may then go to another process, so pid_ is cleared.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            failure_ = "cupsd exited at start-up:\n" + errorLogTail();
            return;
        }
        if (reachable(socketPath_))
            return;
    }
    // The log is read before stop(), so its tail shows the start-up and not the shutdown.
    failure_ = "cupsd took no connection within 30 s:\n" + errorLogTail();
    stop();
}

void PrivateCupsd::stop() {
    // This guard matters: kill with -1 would signal every process it may reach, and with 0 the
    // test program's own group.
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    // Gives cupsd 10 s to end by itself. After that it is killed, and the blocking wait then reaps
    // it.
    for (auto end = Clock::now() + kStopDeadline; Clock::now() < end;
         std::this_thread::sleep_for(kPollInterval))
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string PrivateCupsd::errorLogTail() const {
    std::string text;
    // error_log comes last so that its end survives the cut: 500 bytes of output and 3000 of log
    // leave the log's last 2000. A file that does not exist adds nothing.
    for (const char *log : {"/log/cupsd.out", "/log/error_log"}) {
        std::ifstream file(root_ + log);
        text += std::string(std::istreambuf_iterator<char>(file), {});
    }
    constexpr std::size_t kTail = 2000;
    return text.size() > kTail ? text.substr(text.size() - kTail) : text;
}

namespace {

class SchedulerEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { scheduler = std::make_unique<PrivateCupsd>(); }
    void TearDown() override { scheduler.reset(); }
    std::unique_ptr<PrivateCupsd> scheduler;
};

// Registered during static initialisation, before the tests run. GoogleTest owns and deletes the
// object, and this pointer only serves privateCupsd().
SchedulerEnvironment *const environment = static_cast<SchedulerEnvironment *>(
    ::testing::AddGlobalTestEnvironment(new SchedulerEnvironment));

} // namespace

// Valid only from the environment's SetUp to its TearDown, as there is no scheduler to refer to
// outside them. Static initialisers must not call it.
const PrivateCupsd &privateCupsd() {
    return *environment->scheduler;
}

} // namespace cups_test
