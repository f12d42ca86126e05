// A socket or a device file as a port's byte stream.
#pragma once

#include "transport/ByteStream.h"
#include "transport/UniqueFd_linux.h"

namespace pelcom {

class FdStream final : public ByteStream {
  public:
    enum class Kind { Socket, Device, SerialLine, Fifo };

    FdStream(UniqueFd fd, Kind kind) : fd_(std::move(fd)), kind_(kind) {}

    ReadOutcome readWithin(char *buffer, std::size_t size, int waitMs) override;
    bool writeAll(std::string_view bytes, int timeoutMs) override;
    bool setBaudRate(int rate) override;
    bool finish(const Timing &timing) override;
    bool carriesReplies() const override { return kind_ != Kind::Fifo; }

  private:
    UniqueFd fd_;
    Kind kind_;
};

} // namespace pelcom
