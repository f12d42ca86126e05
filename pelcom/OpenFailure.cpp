#include "OpenFailure.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pelcom {
namespace {

constexpr const char *kPrefix = "Pelcom32: ";

bool isPermissionError(int error) {
    return error == EACCES || error == EPERM;
}

std::string groupName(gid_t gid) {
    std::vector<char> buffer(4096);
    group entry{};
    group *found = nullptr;
    while (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    return found ? std::string(found->gr_name) : std::string();
}

} // namespace

std::string deviceFailureLine(const std::string &path, int error, const std::string &accessGroup) {
    std::string line = kPrefix + ("cannot open " + path) + ": " + std::strerror(error);
    if (isPermissionError(error) && !accessGroup.empty())
        line += " (the device is for members of the group " + accessGroup + ")";
    return line;
}

std::string serialSetupFailureLine(const std::string &path, int error) {
    return kPrefix + ("cannot set up the serial line " + path) + ": " + std::strerror(error);
}

std::string addressFailureLine(const std::string &host, const std::string &port,
                               const std::string &reason) {
    std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return kPrefix + ("cannot connect to " + shownHost + ":" + port) + ": " + reason;
}

std::string queueFailureLine(const std::string &queue, const std::string &reason) {
    return kPrefix + ("cannot start a job on the print queue " + queue) + ": " + reason;
}

std::string portFailureLine(const std::string &port, const std::string &reason) {
    return kPrefix + ("cannot open " + port) + ": " + reason;
}

std::string deviceAccessGroup(const std::string &path, int error) {
    struct stat status {};
    if (!isPermissionError(error) || ::stat(path.c_str(), &status) != 0 ||
        !S_ISCHR(status.st_mode) || (status.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return {};
    return groupName(status.st_gid);
}

void reportOpenFailure(const std::string &line) {
    std::string text = line + "\n";
    // Standard error is unbuffered; one write keeps the line whole. errno is the caller's.
    int savedErrno = errno;
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    errno = savedErrno;
}

} // namespace pelcom
