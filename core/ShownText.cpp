#include "ShownText.h"

namespace {

// A lead byte of the double-byte code page; its second byte is never a line end or a zero.
bool isLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// The length of the longest prefix of `text` that ends after a whole character.
std::size_t wholeCharacters(std::string_view text) {
    std::size_t boundary = 0;
    for (std::size_t at = 0; at < text.size();) {
        at += isLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
        if (at <= text.size())
            boundary = at;
    }
    return boundary;
}

// The length of the longest prefix of `text` that ends after a line end or, without one,
// after a whole character.
std::size_t cutAtBoundary(std::string_view text) {
    if (std::size_t lineEnd = text.rfind('\n'); lineEnd != std::string_view::npos)
        return lineEnd + 1;
    return wholeCharacters(text);
}

// The length of the first `count` lines of `text` with their line ends, as the box counts
// them (CR, LF or CR LF), or npos when `text` holds no more than that.
std::size_t firstLines(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t line = 0; line < count; ++line) {
        at = text.find_first_of("\r\n", at);
        if (at == std::string_view::npos)
            return at;
        at += text.substr(at, 2) == "\r\n" ? 2 : 1;
    }
    return at < text.size() ? at : std::string_view::npos;
}

// `text` in pieces, each long line cut to its start. Line starts are character boundaries,
// since no byte of a double-byte character is a line end.
std::vector<ShownPiece> cutLongLines(std::string_view text, std::size_t lineLimit,
                                     bool lastLineRunsOn) {
    std::vector<ShownPiece> pieces;
    std::size_t pieceStart = 0;
    for (std::size_t lineStart = 0; lineStart <= text.size();) {
        const std::size_t lineEnd = std::min(text.find_first_of("\r\n", lineStart), text.size());
        if (lineEnd - lineStart > lineLimit) {
            const std::size_t kept = wholeCharacters(text.substr(lineStart, lineLimit));
            pieces.push_back({std::string(text.substr(pieceStart, lineStart + kept - pieceStart)),
                              lineEnd - lineStart, lastLineRunsOn && lineEnd == text.size()});
            pieceStart = lineEnd;
        }
        lineStart = lineEnd + 1;
    }
    if (pieceStart < text.size() || pieces.empty())
        pieces.push_back({std::string(text.substr(pieceStart))});
    return pieces;
}

} // namespace

std::vector<ShownPiece> ShownText(std::string_view start, std::uint64_t totalSize,
                                  const ShownLimits &limits) {
    std::string_view head = start.substr(0, limits.bytes);
    const std::size_t zero = head.find('\0');
    bool cut = totalSize > limits.bytes;
    if (zero != std::string_view::npos)
        head = head.substr(0, zero);
    else if (cut)
        head = head.substr(0, cutAtBoundary(head));
    const bool runsOn = cut && zero == std::string_view::npos && !head.ends_with('\n');
    if (const std::size_t lines = firstLines(head, limits.lines); lines != std::string_view::npos) {
        head = head.substr(0, lines);
        cut = true;
    }
    std::vector<ShownPiece> pieces = cutLongLines(head, limits.lineBytes, runsOn);
    if (!cut)
        return pieces;
    std::string note = head.empty() || head.ends_with('\n') ? "[" : "\n[";
    note += std::to_string(totalSize) + " bytes in all; only the first " +
            std::to_string(head.size()) + " are shown]";
    pieces.push_back({std::move(note)});
    return pieces;
}
