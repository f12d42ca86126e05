// Splits the bytes of one connection into commands, in whatever pieces they arrive. A command
// ends at CR LF; an element that carries data ends its fields with "<n>:" and then exactly n
// bytes, which may hold anything, CR LF included.
#pragma once

#include "label/Warnings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vprinter {

struct Command {
    std::string head; // the command up to its data field, without the "<n>:"
    std::string data;
    bool hasData = false;
};

// The most a data field may announce: a graphic of 300 mm a side at 24 dots per mm, or 64 KiB
// of text or symbol data. Larger fields are read past and dropped.
constexpr int kMaxSideDots = 300 * 24;
constexpr std::uint64_t kMaxGraphicBytes =
    std::uint64_t(kMaxSideDots / 8) * std::uint64_t(kMaxSideDots);
constexpr std::uint64_t kMaxTextBytes = 64 * 1024;

// How many comma-separated fields come before the data field of a command, or -1 for a command
// without one.
int fieldsBeforeData(std::string_view command);

class CommandStream {
  public:
    explicit CommandStream(Warn warn);

    // Appends the bytes; complete commands are added to out.
    void feed(std::string_view bytes, std::vector<Command> &out);

    // The connection ended: a last command without CR LF still counts; data shorter than
    // announced is dropped.
    void finish(std::vector<Command> &out);

  private:
    enum class State { Line, Data, AfterData, Skip, AfterSkip, DiscardLine };

    // Each returns false when it needs more bytes.
    bool stepLine(std::vector<Command> &out);
    bool stepPayload(bool keep);
    bool stepAfterData(std::vector<Command> &out);
    bool stepAfterSkip();
    bool stepDiscardLine();
    void takeLine(std::size_t end, std::vector<Command> &out);

    Warn m_warn;
    State m_state = State::Line;
    std::string m_buffer;
    std::size_t m_pos = 0; // start of the unread bytes in m_buffer
    Command m_current;
    std::uint64_t m_remaining = 0;
};

} // namespace vprinter
