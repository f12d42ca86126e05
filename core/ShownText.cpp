#include "ShownText.h"

namespace {

// A lead byte of the double-byte code page; its second byte is never a line end or a zero.
bool isLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// The length of the longest prefix of `text` that ends after a line end or, without one,
// after a whole character.
std::size_t cutAtBoundary(std::string_view text) {
    if (std::size_t lineEnd = text.rfind('\n'); lineEnd != std::string_view::npos)
        return lineEnd + 1;
    std::size_t boundary = 0;
    for (std::size_t at = 0; at < text.size();) {
        at += isLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
        if (at <= text.size())
            boundary = at;
    }
    return boundary;
}

} // namespace

std::string ShownText(std::string_view start, std::uint64_t totalSize, std::size_t limit) {
    std::string_view head = start.substr(0, limit);
    const std::size_t zero = head.find('\0');
    const bool cut = totalSize > limit;
    if (zero != std::string_view::npos)
        head = head.substr(0, zero);
    else if (cut)
        head = head.substr(0, cutAtBoundary(head));
    std::string shown(head);
    if (!cut)
        return shown;
    if (!shown.empty() && shown.back() != '\n')
        shown += '\n';
    shown += "[" + std::to_string(totalSize) + " bytes in all; only the first " +
             std::to_string(head.size()) + " are shown]";
    return shown;
}
