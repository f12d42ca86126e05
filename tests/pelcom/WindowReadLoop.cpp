#include "WindowReadLoop.h"

#include "Pelcom32.h"

namespace pelcom_test {

WindowRead readReplyLikeWindow() {
    WindowRead read;
    char buffer[2049];
    for (int i = 0; i < 16; ++i) {
        ++read.calls;
        int32_t count = RcvBuf(buffer, sizeof buffer);
        if (count <= 0)
            break;
        read.reply.append(buffer, static_cast<std::size_t>(count));
    }
    return read;
}

} // namespace pelcom_test
