// The library's reply reader over a socket pair: whatever the printer sends, in whatever
// pieces, comes back whole, in order, never more than the buffer.
#include "FuzzInput.h"
#include "connection/ReplyReader.h"
#include "transport/FdStream_linux.h"

#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// Well inside what a socket pair buffers, so the writer never waits for the reader.
constexpr std::size_t kMostBytes = 32 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::size_t bufferSize = 1 + input.byte() % 64;
    const std::string_view reply = input.take(kMostBytes);

    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return 0;
    if (::write(ends[1], reply.data(), reply.size()) != static_cast<ssize_t>(reply.size()))
        std::abort();
    ::close(ends[1]);
    pelcom::FdStream stream(pelcom::UniqueFd(ends[0]), pelcom::FdStream::Kind::Socket);

    std::string collected;
    std::vector<char> buffer(bufferSize + 1, '#');
    const pelcom::ReplyWaits noWaiting{0, 0, 0};
    for (;;) {
        std::size_t count = pelcom::readReplyChunk(stream, buffer.data(), bufferSize, noWaiting);
        if (count == 0)
            break;
        if (count > bufferSize || buffer[bufferSize] != '#')
            std::abort();
        collected.append(buffer.data(), count);
    }
    if (collected != reply)
        std::abort();
    return 0;
}
