#include "VPrinterProcess.h"

#include "TestIo.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelcom_test {
namespace {

constexpr const char *kAnnouncement = "vprinter listening on 127.0.0.1:";

std::string readLine(int fd) {
    std::string line;
    for (std::string byte; (byte = readExactly(fd, 1, 5000)).size() == 1 && byte != "\n";)
        line += byte;
    return line;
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

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    if (::posix_spawn(&pid_, VPRINTER_PATH, &actions, nullptr, argv.data(), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);

    announcement_ = readLine(output[0]);
    ::close(output[0]);
    if (announcement_.starts_with(kAnnouncement))
        port_ = announcement_.substr(std::string(kAnnouncement).size());
}

VPrinterProcess::~VPrinterProcess() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

} // namespace pelcom_test
