/*
 * Quotes command bytes for a warning in plain ASCII, marking text that was cut with dots.
 */
#include "label/Warnings.h"

namespace vprinter {

std::string printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 40)) {
        // Keeps bytes from 0x80 up positive, so that u >> 4 is a valid index into hex.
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

} // namespace vprinter
