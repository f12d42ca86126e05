// One open connection to a printer: writes bounded by a time-out, replies read in chunks.
#pragma once

#include "Timing.h"
#include "UniqueFd.h"

#include <cstddef>
#include <string_view>

namespace pelcom {

class Connection {
  public:
    enum class Kind { Socket, Device, SerialLine };

    Connection(UniqueFd fd, Kind kind, Timing timing);

    bool write(std::string_view bytes);

    // After a write, the first read waits up to the reply time-out for the printer to start
    // answering; every other read waits only the quiet gap, so the end of a reply is found
    // quickly. 0 when nothing came.
    std::size_t read(char *buffer, std::size_t size);

    bool setBaudRate(int rate);

  private:
    UniqueFd fd_;
    Kind kind_;
    Timing timing_;
    bool awaitingReply_ = false;
};

} // namespace pelcom
