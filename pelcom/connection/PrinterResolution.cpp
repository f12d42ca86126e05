#include "connection/PrinterResolution.h"

#include <charconv>
#include <string>

namespace pelcom {
namespace {

constexpr std::string_view kKey = "Resolution  ";
constexpr std::string_view kUnit = " dpi";
constexpr int kLowestDpi = 50;
constexpr int kHighestDpi = 2400;
// A configuration reply is well under this; the rest of a long reply is not searched.
constexpr std::size_t kReplyLimit = 64 * 1024;

struct State {
    std::string reply;
    int dpi = kDefaultPrinterDpi;
};

State &state() {
    static State instance;
    return instance;
}

} // namespace

std::optional<int> resolutionInReply(std::string_view text) {
    std::optional<int> found;
    for (std::size_t at = text.find(kKey); at != std::string_view::npos;
         at = text.find(kKey, at + 1)) {
        // The key starts a line.
        if (at != 0 && text[at - 1] != '\n')
            continue;
        std::string_view rest = text.substr(at + kKey.size());
        int value = 0;
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc() || end == rest.data())
            continue;
        std::string_view after = rest.substr(static_cast<std::size_t>(end - rest.data()));
        if (!after.starts_with(kUnit))
            continue;
        after.remove_prefix(kUnit.size());
        if (!after.starts_with("\r\n") && !after.starts_with("\n"))
            continue;
        if (value >= kLowestDpi && value <= kHighestDpi)
            found = value;
    }
    return found;
}

void noteWrite() {
    state().reply.clear();
}

void noteReplyBytes(std::string_view bytes) {
    State &s = state();
    if (s.reply.size() >= kReplyLimit)
        return;
    s.reply.append(bytes.substr(0, kReplyLimit - s.reply.size()));
    if (auto dpi = resolutionInReply(s.reply))
        s.dpi = *dpi;
}

int printerDpi() {
    return state().dpi;
}

} // namespace pelcom
