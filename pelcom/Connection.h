// One open connection to a printer: writes bounded by a time-out, replies read in chunks.
#pragma once

#include "Deadline.h"
#include "Timing.h"
#include "UniqueFd.h"

#include <cstddef>
#include <string_view>

namespace pelcom {

// What the entry points need of the current connection, whatever carries it.
class Connection {
  public:
    virtual ~Connection() = default;

    virtual bool write(std::string_view bytes) = 0;
    // Bytes placed in the buffer, never more than size; 0 when nothing came.
    virtual std::size_t read(char *buffer, std::size_t size) = 0;
    virtual bool setBaudRate(int rate) = 0;
    // Lets the printer take what was written; false (errno set) when it did not. Called once,
    // right before the connection goes.
    virtual bool finish() { return true; }
};

// A socket or a device file.
class FdConnection final : public Connection {
  public:
    // A FIFO only carries data to its reader: nothing comes back through it.
    enum class Kind { Socket, Device, SerialLine, Fifo };

    FdConnection(UniqueFd fd, Kind kind, Timing timing);
    // Lets the printer take what was written before the descriptor goes, if finish did not.
    ~FdConnection() override;

    bool write(std::string_view bytes) override;

    // After a write, the first read waits up to the reply time-out for the printer to start
    // answering; every other read waits only the quiet gap, so the end of a reply is found
    // quickly. All reads after a write share the reply limit.
    std::size_t read(char *buffer, std::size_t size) override;

    bool setBaudRate(int rate) override;
    bool finish() override;

  private:
    UniqueFd fd_;
    Kind kind_;
    Timing timing_;
    bool awaitingReply_ = false;
    bool finished_ = false;
    Deadline replyLimit_;
};

} // namespace pelcom
