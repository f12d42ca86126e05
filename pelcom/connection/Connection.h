// One open connection to a printer: writes bounded by a time-out, replies read in chunks.
#pragma once

#include "system/Deadline.h"
#include "system/Timing.h"
#include "transport/ByteStream.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace pelcom {

// Why the reads after a write stopped giving bytes.
enum class ReplyEnd {
    Quiet,       // the printer said nothing more for the quiet gap, or nothing at all
    StreamEnded, // the printer ended the connection, or it broke
    ReplyLimit,  // the reply limit passed
};

// What the entry points need of the current connection, whatever carries it.
class Connection {
  public:
    virtual ~Connection() = default;

    virtual bool write(std::string_view bytes) = 0;
    // Bytes placed in the buffer, never more than size; 0 when nothing came.
    virtual std::size_t read(char *buffer, std::size_t size) = 0;
    virtual bool setBaudRate(int rate) = 0;
    // Why the last read that gave nothing found nothing; a reply that ended otherwise than
    // quietly may have been cut short.
    virtual ReplyEnd replyEnd() const { return ReplyEnd::Quiet; }
    // Lets the printer take what was written; false (errno set) when it did not. Called once,
    // right before the connection goes.
    virtual bool finish() { return true; }
};

// A port's byte stream read by the reply rules.
class StreamConnection final : public Connection {
  public:
    StreamConnection(std::unique_ptr<ByteStream> stream, Timing timing);
    // Lets the printer take what was written before the stream goes, if finish did not.
    ~StreamConnection() override;
    StreamConnection(const StreamConnection &) = delete;
    StreamConnection &operator=(const StreamConnection &) = delete;

    bool write(std::string_view bytes) override;

    // After a write, the first read waits up to the reply time-out for the printer to start
    // answering; every other read waits only the quiet gap, so the end of a reply is found
    // quickly. All reads after a write share the reply limit.
    std::size_t read(char *buffer, std::size_t size) override;

    bool setBaudRate(int rate) override;
    ReplyEnd replyEnd() const override { return m_replyEnd; }
    bool finish() override;

  private:
    std::unique_ptr<ByteStream> m_stream;
    Timing m_timing;
    bool m_awaitingReply = false;
    bool m_finished = false;
    Deadline m_replyLimit;
    ReplyEnd m_replyEnd = ReplyEnd::Quiet;
};

} // namespace pelcom
