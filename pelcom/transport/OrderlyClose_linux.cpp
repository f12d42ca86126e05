#include "transport/OrderlyClose_linux.h"

#include "system/Deadline.h"
#include "system/QueueWatch.h"
#include "transport/FdIo_linux.h"
#include "transport/SocketChecks.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <optional>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <thread>

namespace pelcom {
namespace {

// For sockets and terminals alike: bytes written but not yet taken by the other side.
int unsentBytes(int fd) {
    int queued = 0;
    if (::ioctl(fd, TIOCOUTQ, &queued) != 0)
        return 0;
    return queued;
}

constexpr int kQueuePollMs = 10;

bool lost(int error) {
    errno = error;
    return false;
}

// The printer's end of stream says nothing about what it read: one that closed before our bytes
// arrived resets the connection only when they do, and that reset may come after its end of
// stream was read. Only the acknowledgement of everything, our own end of stream included, shows
// that the printer took it all.
bool everythingAcknowledged(int fd, QueueWatch &queue) {
    for (;;) {
        if (pendingSocketError(fd) != 0)
            return lost(ECONNRESET);
        if (queue.queued() == 0)
            return true;
        if (queue.stalled().passed())
            return lost(ETIMEDOUT);
        std::this_thread::sleep_for(std::chrono::milliseconds(kQueuePollMs));
    }
}

} // namespace

bool finishSocket(int fd, const Timing &timing) {
    // A printer that resets the connection throws away what it had not yet read, even bytes
    // its system had already acknowledged.
    if (::shutdown(fd, SHUT_WR) != 0)
        return lost(ECONNRESET);
    QueueWatch queue([fd] { return unsentBytes(fd); }, timing.writeTimeoutMs);
    std::optional<Deadline> lastWord;
    std::array<char, 4096> discard;
    // Once the printer has taken everything, the write time-out no longer applies: a reply
    // time-out longer than it must not turn a delivered job into a failure.
    while (lastWord || !queue.stalled().passed()) {
        if (!lastWord && queue.queued() == 0)
            lastWord.emplace(timing.replyTimeoutMs);
        if (lastWord && lastWord->passed())
            return true;
        int waitMs = lastWord ? lastWord->remainingMs()
                              : std::min(kQueuePollMs, queue.stalled().remainingMs());
        ReadOutcome outcome = readWithin(fd, discard.data(), discard.size(), waitMs);
        if (outcome.ended)
            return outcome.error == 0 ? everythingAcknowledged(fd, queue) : lost(ECONNRESET);
    }
    return lost(ETIMEDOUT);
}

bool drainSerialOutput(int fd, const Timing &timing) {
    QueueWatch queue([fd] { return unsentBytes(fd); }, timing.writeTimeoutMs);
    while (queue.queued() > 0 && !queue.stalled().passed())
        std::this_thread::sleep_for(std::chrono::milliseconds(kQueuePollMs));
    return queue.queued() == 0 || lost(ETIMEDOUT);
}

} // namespace pelcom
