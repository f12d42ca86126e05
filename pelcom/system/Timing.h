// How long the library waits for a connection, a write and a reply.
#pragma once

namespace pelcom {

struct Timing {
    // A printer answers a query within a few hundred milliseconds; one that stays silent
    // for a second is not going to answer, and the window is blocked meanwhile.
    int replyTimeoutMs = 1000;
    // Long enough to bridge the pause between two packets or serial bursts of one reply,
    // short enough that the read after the last chunk costs nothing noticeable.
    int quietMs = 50;
    // A printer that takes no data for this long is stuck (paper out, cover open).
    int writeTimeoutMs = 5000;
    // However a printer trickles or floods, an action waits no longer than this for its reply,
    // counted from the last write.
    int replyLimitMs = 3000;
    int connectTimeoutMs = 3000;
};

} // namespace pelcom
