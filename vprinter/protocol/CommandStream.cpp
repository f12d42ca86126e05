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

std::string printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 40)) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f) {
            out += c;
        } else {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    if (text.size() > 40)
        out += "...";
    return out;
}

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

CommandStream::CommandStream(Warn warn) : warn_(std::move(warn)) {}

void CommandStream::feed(std::string_view bytes, std::vector<Command> &out) {
    buffer_.append(bytes);
    for (;;) {
        bool progressed = false;
        switch (state_) {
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
    buffer_.erase(0, pos_);
    pos_ = 0;
}

void CommandStream::takeLine(std::size_t end, std::vector<Command> &out) {
    out.push_back({buffer_.substr(pos_, end - pos_), {}, false});
    pos_ = end + kLineEnd.size();
}

bool CommandStream::stepLine(std::vector<Command> &out) {
    std::string_view rest = std::string_view(buffer_).substr(pos_);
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
            std::size_t digitsStart = i;
            while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && i - digitsStart < 19)
                ++i;
            if (i < rest.size() && rest[i] == ':' && i > digitsStart) {
                std::uint64_t count = 0;
                for (std::size_t k = digitsStart; k < i; ++k)
                    count = count * 10 + static_cast<std::uint64_t>(rest[k] - '0');
                current_ = {std::string(rest.substr(0, digitsStart - 1)), {}, true};
                pos_ += i + 1;
                std::uint64_t bound =
                    current_.head.starts_with("GW") || current_.head.starts_with("GS")
                        ? kMaxGraphicBytes
                        : kMaxTextBytes;
                if (count > bound) {
                    warn_("data field of " + std::to_string(count) + " bytes refused (at most " +
                          std::to_string(bound) + "): " + printable(current_.head));
                    remaining_ = count;
                    state_ = State::Skip;
                } else {
                    remaining_ = count;
                    state_ = State::Data;
                }
                return true;
            }
            if (i == rest.size() && rest.size() <= kMaxHead)
                return false; // the count is still arriving
        } else if (i == rest.size() && rest.size() <= kMaxHead) {
            return false; // the fields are still arriving
        }
        // Not a well-formed data field: taken as a plain line, which the reader then rejects.
    }
    if (lineEnd == std::string_view::npos) {
        if (rest.size() > kMaxLine) {
            warn_("line longer than " + std::to_string(kMaxLine) +
                  " bytes dropped: " + printable(rest));
            pos_ = buffer_.size();
            state_ = State::DiscardLine;
            return true;
        }
        return false;
    }
    takeLine(pos_ + lineEnd, out);
    return true;
}

// Takes what has arrived of a data field: kept for the command, or read past when refused.
bool CommandStream::stepPayload(bool keep) {
    std::size_t available = buffer_.size() - pos_;
    if (available == 0 && remaining_ > 0)
        return false;
    std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, available));
    if (keep)
        current_.data.append(buffer_, pos_, take);
    pos_ += take;
    remaining_ -= take;
    if (remaining_ > 0)
        return false;
    state_ = keep ? State::AfterData : State::AfterSkip;
    return true;
}

bool CommandStream::stepAfterData(std::vector<Command> &out) {
    std::string_view rest = std::string_view(buffer_).substr(pos_);
    if (rest.empty() || (rest.size() == 1 && rest[0] == '\r'))
        return false;
    if (rest.starts_with(kLineEnd))
        pos_ += kLineEnd.size();
    else
        warn_("no CR LF after the data of " + printable(current_.head));
    out.push_back(std::move(current_));
    current_ = {};
    state_ = State::Line;
    return true;
}

bool CommandStream::stepAfterSkip() {
    std::string_view rest = std::string_view(buffer_).substr(pos_);
    if (rest.empty() || (rest.size() == 1 && rest[0] == '\r'))
        return false;
    if (rest.starts_with(kLineEnd))
        pos_ += kLineEnd.size();
    current_ = {};
    state_ = State::Line;
    return true;
}

bool CommandStream::stepDiscardLine() {
    // A CR at the very end may be the first half of the line end.
    std::string_view rest = std::string_view(buffer_).substr(pos_);
    std::size_t lineEnd = rest.find(kLineEnd);
    if (lineEnd == std::string_view::npos) {
        pos_ = buffer_.size() - (rest.ends_with('\r') ? 1 : 0);
        return false;
    }
    pos_ += lineEnd + kLineEnd.size();
    state_ = State::Line;
    return true;
}

void CommandStream::finish(std::vector<Command> &out) {
    std::string_view rest = std::string_view(buffer_).substr(pos_);
    switch (state_) {
    case State::Line:
        if (!rest.empty())
            out.push_back({std::string(rest), {}, false});
        break;
    case State::Data:
        warn_("connection ended " + std::to_string(remaining_) +
              " bytes short of the announced data; dropped: " + printable(current_.head));
        break;
    case State::AfterData:
        out.push_back(std::move(current_));
        break;
    case State::Skip:
    case State::AfterSkip:
    case State::DiscardLine:
        break;
    }
    buffer_.clear();
    pos_ = 0;
    current_ = {};
    remaining_ = 0;
    state_ = State::Line;
}

} // namespace vprinter
