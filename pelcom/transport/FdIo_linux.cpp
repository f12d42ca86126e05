#include "transport/FdIo_linux.h"

#include "system/Deadline.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace pelcom {
namespace {

// Some printer drivers (the parallel port's) have no poll and always report ready, then
// answer EAGAIN; this pause keeps such a wait from spinning.
constexpr int kNotReadyPauseMs = 5;

bool isTransient(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

void pauseWithin(int waitMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(waitMs, kNotReadyPauseMs)));
}

} // namespace

bool waitReady(int fd, short events, int waitMs) {
    pollfd entry{fd, events, 0};
    int result;
    do {
        result = ::poll(&entry, 1, waitMs);
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

ReadOutcome readWithin(int fd, char *buffer, std::size_t size, int waitMs) {
    if (!waitReady(fd, POLLIN, waitMs))
        return {};
    ssize_t count = ::read(fd, buffer, size);
    if (count > 0)
        return {static_cast<std::size_t>(count), false};
    if (count < 0 && isTransient(errno)) {
        pauseWithin(waitMs);
        return {};
    }
    return {0, true, count < 0 ? errno : 0};
}

bool writeAllWithin(int fd, const char *bytes, std::size_t size, int timeoutMs, bool isSocket) {
    Deadline deadline(timeoutMs);
    std::size_t written = 0;
    while (written < size) {
        if (!waitReady(fd, POLLOUT, deadline.remainingMs())) {
            errno = ETIMEDOUT;
            return false;
        }
        ssize_t count = isSocket ? ::send(fd, bytes + written, size - written, MSG_NOSIGNAL)
                                 : ::write(fd, bytes + written, size - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
            // A slow printer that keeps taking data is not stuck, however long the job takes.
            deadline = Deadline(timeoutMs);
        } else if (count < 0 && isTransient(errno)) {
            if (deadline.passed()) {
                errno = ETIMEDOUT;
                return false;
            }
            pauseWithin(deadline.remainingMs());
        } else {
            // The system's reason stays in errno: ECONNRESET, EPIPE, EIO.
            if (count == 0)
                errno = EIO;
            return false;
        }
    }
    return true;
}

} // namespace pelcom
