/*
 * Supplies the Linux side of failure reporting: the error's text, the group that may use a device,
 * and the write to standard error.
 */
#include "system/OpenFailure.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pelcom {
namespace {

std::string groupName(gid_t gid) {
    std::vector<char> buffer(4096);
    group entry{};
    group *found = nullptr;
    // The buffer doubles from 4096 bytes while the entry does not fit, up to 1 MiB. If no entry is
    // found by then, the name is empty.
    while (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    return found ? std::string(found->gr_name) : std::string();
}

} // namespace

std::string systemErrorText(int error) {
    return std::strerror(error);
}

bool isPermissionError(int error) {
    return error == EACCES || error == EPERM;
}

std::string deviceAccessGroup(const std::string &path, int error) {
    struct stat status {};
    // The group is named only if its members may both read and write, since joining it would not
    // help otherwise.
    if (!isPermissionError(error) || ::stat(path.c_str(), &status) != 0 ||
        !S_ISCHR(status.st_mode) || (status.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return {};
    return groupName(status.st_gid);
}

void reportOpenFailure(const std::string &line) {
    if (openFailuresQuiet())
        return;
    std::string text = line + "\n";
    // Standard error is unbuffered; one write keeps the line whole. errno is the caller's.
    int savedErrno = errno;
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    errno = savedErrno;
}

} // namespace pelcom
