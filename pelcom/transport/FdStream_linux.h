// A socket or a device file as a port's byte stream.
#pragma once

#include "system/UniqueFd_linux.h"
#include "transport/ByteStream.h"

namespace pelcom {

class FdStream final : public ByteStream {
  public:
    enum class Kind { Socket, Device, SerialLine, Fifo };

    FdStream(UniqueFd fd, Kind kind) : m_fd(std::move(fd)), m_kind(kind) {}

    ReadOutcome readWithin(char *buffer, std::size_t size, int waitMs) override;
    bool writeAll(std::string_view bytes, int timeoutMs) override;
    bool setBaudRate(int rate) override;
    bool finish(const Timing &timing) override;
    bool carriesReplies() const override { return m_kind != Kind::Fifo; }

  private:
    UniqueFd m_fd;
    Kind m_kind;
};

} // namespace pelcom
