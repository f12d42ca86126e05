#include "AnsiCodePage.h"

#include <optional>

#include <windows.h>

namespace {

bool ansiIsUtf8() {
    return GetACP() == CP_UTF8;
}

// The system's conversion, or nothing when a byte sequence is not one of the code page's.
std::optional<std::wstring> strictlyWide(const char *bytes, int size) {
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, size, wide.data(), length);
    return wide;
}

} // namespace

std::string toAnsi(const QString &text) {
    std::wstring wide;
    if (ansiIsUtf8()) {
        wide = text.toStdWString();
    } else {
        // One '?' for a character beyond the 16-bit range, not one for each half of it.
        for (char32_t c : text.toUcs4())
            wide += c > 0xFFFF ? L'?' : static_cast<wchar_t>(c);
    }
    if (wide.empty())
        return {};
    // A UTF-8 code page holds every character and refuses a replacement character and flags.
    // Elsewhere a character the code page lacks is a '?', never a look-alike that the printer
    // would print as if it had been typed (GBK's "à" for "À").
    const char *replacement = ansiIsUtf8() ? nullptr : "?";
    const DWORD flags = ansiIsUtf8() ? 0 : WC_NO_BEST_FIT_CHARS;
    int size = WideCharToMultiByte(CP_ACP, flags, wide.data(), int(wide.size()), nullptr, 0,
                                   replacement, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), int(wide.size()), bytes.data(), size,
                        replacement, nullptr);
    return bytes;
}

// The system would put '?' for a sequence its code page lacks; like GBK's decoder on Linux, each
// such sequence becomes U+FFFD here, and the next byte starts afresh.
QString fromAnsi(const std::string &bytes) {
    if (bytes.empty())
        return {};
    if (auto wide = strictlyWide(bytes.data(), int(bytes.size())))
        return QString::fromStdWString(*wide);
    QString text;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<BYTE>(bytes[at]);
        const std::size_t length = IsDBCSLeadByte(lead) ? 2 : 1;
        const auto wide = at + length <= bytes.size() ? strictlyWide(bytes.data() + at, int(length))
                                                      : std::nullopt;
        if (wide) {
            text += QString::fromStdWString(*wide);
            at += length;
        } else {
            text += QChar(QChar::ReplacementCharacter);
            ++at;
        }
    }
    return text;
}
