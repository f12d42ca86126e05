/*
 * Splits a byte stream into commands, however the bytes are divided on arrival. feed appends them
 * to m_buffer and runs the step for m_state until one can go no further; m_pos marks how much of
 * the buffer is used. stepLine ends a plain command at CR LF or recognises a data field, whose
 * announced bytes then pass through Data and AfterData, or through Skip and AfterSkip when there
 * are too many. finish settles what is left when the connection ends.
 */
#include "protocol/CommandStream.h"

#include "protocol/LineEnd.h"

#include <algorithm>

namespace vprinter {
namespace {

// Longer than any command without data; a longer line is dropped rather than kept growing.
constexpr std::size_t kMaxLine = 64 * 1024;
// A data command's fields before "<n>:" are short numbers and names.
constexpr std::size_t kMaxHead = 1024;

} // namespace

// Gives the number of commas between the command's start and its byte count, or -1 for a command
// without data. With 4, "GW10,20,30,40,1200:" announces 1200 bytes.
int fieldsBeforeData(std::string_view command) {
    std::string_view code = command.substr(0, 2);
    if (code == "TI")
        return 7;
    if (code == "TD" || code == "TT" || code == "GS")
        return 3;
    if (code == "GW")
        return 4;
    if (code == "BB" || code == "BQ")
        return 8;
    if (code == "BP" || code == "BA" || code == "BD")
        return 2;
    if (code == "BM")
        return 6;
    return -1;
}

CommandStream::CommandStream(Warn warn) : m_warn(std::move(warn)) {}

void CommandStream::feed(std::string_view bytes, std::vector<Command> &out) {
    m_buffer.append(bytes);
    for (;;) {
        bool progressed = false;
        switch (m_state) {
        case State::Line:
            progressed = stepLine(out);
            break;
        case State::Data:
            progressed = stepPayload(true);
            break;
        case State::AfterData:
            progressed = stepAfterData(out);
            break;
        case State::Skip:
            progressed = stepPayload(false);
            break;
        case State::AfterSkip:
            progressed = stepAfterSkip();
            break;
        case State::DiscardLine:
            progressed = stepDiscardLine();
            break;
        }
        if (!progressed)
            break;
    }
    // Used bytes are erased once per call, after the loop; until then the steps only move m_pos.
    m_buffer.erase(0, m_pos);
    m_pos = 0;
}

void CommandStream::takeLine(std::size_t end, std::vector<Command> &out) {
    out.push_back({m_buffer.substr(m_pos, end - m_pos), {}, false});
    m_pos = end + kLineEnd.size();
}

bool CommandStream::stepLine(std::vector<Command> &out) {
    std::string_view rest = std::string_view(m_buffer).substr(m_pos);
    if (rest.empty())
        return false;
    std::size_t lineEnd = rest.find(kLineEnd);
    int fields = rest.size() >= 2 ? fieldsBeforeData(rest) : -1;
    if (rest.size() < 2 && lineEnd == std::string_view::npos)
        return false; // too short to tell what it is
    if (fields >= 0) {
        // Find the field count's commas, then "<digits>:", before any CR LF.
        int commas = 0;
        std::size_t i = 0;
        for (; i < rest.size() && commas < fields; ++i) {
            if (rest.substr(i, 2) == kLineEnd)
                break;
            if (rest[i] == ',')
                ++commas;
        }
        if (commas == fields) {
            // Nineteen digits at most, since any such number fits in 64 bits. A twentieth would
            // stand where the colon is expected, and the text is then taken as a plain line.
            std::size_t digitsStart = i;
            while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && i - digitsStart < 19)
                ++i;
            if (i < rest.size() && rest[i] == ':' && i > digitsStart) {
                std::uint64_t count = 0;
                for (std::size_t k = digitsStart; k < i; ++k)
                    count = count * 10 + static_cast<std::uint64_t>(rest[k] - '0');
                // The head leaves out the comma before the count.
                m_current = {std::string(rest.substr(0, digitsStart - 1)), {}, true};
                m_pos += i + 1;
                std::uint64_t bound =
                    m_current.head.starts_with("GW") || m_current.head.starts_with("GS")
                        ? kMaxGraphicBytes
                        : kMaxTextBytes;
                if (count > bound) {
                    m_warn("data field of " + std::to_string(count) + " bytes refused (at most " +
                           std::to_string(bound) + "): " + printable(m_current.head));
                    // Refused bytes are still counted off, or they would be read as commands.
                    m_remaining = count;
                    m_state = State::Skip;
                } else {
                    m_remaining = count;
                    m_state = State::Data;
                }
                return true;
            }
            // Waiting ends once more than kMaxHead bytes are held, so a count that never completes
            // cannot stall the stream.
            if (i == rest.size() && rest.size() <= kMaxHead)
                return false; // the count is still arriving
        } else if (i == rest.size() && rest.size() <= kMaxHead) {
            return false; // the fields are still arriving
        }
        // Not a well-formed data field: taken as a plain line, which the reader then rejects.
    }
    if (lineEnd == std::string_view::npos) {
        // Up to 64 KiB is held while waiting for a line end. Beyond that the held bytes are
        // dropped and DiscardLine takes over, so a long line is warned about once.
        if (rest.size() > kMaxLine) {
            m_warn("line longer than " + std::to_string(kMaxLine) +
                   " bytes dropped: " + printable(rest));
            m_pos = m_buffer.size();
            m_state = State::DiscardLine;
            return true;
        }
        return false;
    }
    takeLine(m_pos + lineEnd, out);
    return true;
}

// Takes what has arrived of a data field: kept for the command, or read past when refused.
bool CommandStream::stepPayload(bool keep) {
    std::size_t available = m_buffer.size() - m_pos;
    // A count of 0 passes even with nothing available and moves straight on to the next state.
    if (available == 0 && m_remaining > 0)
        return false;
    // If 1200 bytes are due and 1000 come now and 300 later, the second call takes 200 and leaves
    // 100 for what follows.
    std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(m_remaining, available));
    if (keep)
        m_current.data.append(m_buffer, m_pos, take);
    m_pos += take;
    m_remaining -= take;
    if (m_remaining > 0)
        return false;
    m_state = keep ? State::AfterData : State::AfterSkip;
    return true;
}

bool CommandStream::stepAfterData(std::vector<Command> &out) {
    std::string_view rest = std::string_view(m_buffer).substr(m_pos);
    // A lone CR may be the first half of CR LF, so the decision waits for another byte.
    if (rest.empty() || (rest.size() == 1 && rest[0] == '\r'))
        return false;
    // Without a CR LF the command is still delivered, and the next byte begins a new one.
    if (rest.starts_with(kLineEnd))
        m_pos += kLineEnd.size();
    else
        m_warn("no CR LF after the data of " + printable(m_current.head));
    out.push_back(std::move(m_current));
    m_current = {};
    m_state = State::Line;
    return true;
}

// Works like stepAfterData but delivers and reports nothing, as stepLine already warned of the
// refusal.
bool CommandStream::stepAfterSkip() {
    std::string_view rest = std::string_view(m_buffer).substr(m_pos);
    if (rest.empty() || (rest.size() == 1 && rest[0] == '\r'))
        return false;
    if (rest.starts_with(kLineEnd))
        m_pos += kLineEnd.size();
    m_current = {};
    m_state = State::Line;
    return true;
}

bool CommandStream::stepDiscardLine() {
    // A CR at the very end may be the first half of the line end.
    std::string_view rest = std::string_view(m_buffer).substr(m_pos);
    std::size_t lineEnd = rest.find(kLineEnd);
    if (lineEnd == std::string_view::npos) {
        m_pos = m_buffer.size() - (rest.ends_with('\r') ? 1 : 0);
        // False although m_pos has moved: nothing more can be done until bytes arrive, and feed
        // erases what was passed.
        return false;
    }
    m_pos += lineEnd + kLineEnd.size();
    m_state = State::Line;
    return true;
}

void CommandStream::finish(std::vector<Command> &out) {
    std::string_view rest = std::string_view(m_buffer).substr(m_pos);
    switch (m_state) {
    case State::Line:
        // A last line without CR LF still counts as a command, passed on without data.
        if (!rest.empty())
            out.push_back({std::string(rest), {}, false});
        break;
    case State::Data:
        m_warn("connection ended " + std::to_string(m_remaining) +
               " bytes short of the announced data; dropped: " + printable(m_current.head));
        break;
    case State::AfterData:
        // The data arrived in full and only its line end is outstanding, so the command is kept.
        out.push_back(std::move(m_current));
        break;
    case State::Skip:
    case State::AfterSkip:
    case State::DiscardLine:
        break;
    }
    // Puts the stream back to its state before the first byte.
    m_buffer.clear();
    m_pos = 0;
    m_current = {};
    m_remaining = 0;
    m_state = State::Line;
}

} // namespace vprinter
