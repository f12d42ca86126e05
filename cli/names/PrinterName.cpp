#include "names/PrinterName.h"

#include "names/Ipv4Address.h"
#include "transport/SerialRates.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

bool allDigits(const std::string &text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string hexCode(char32_t character, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, digits == 2 ? "\\x%02X" : "\\u%04X",
                  static_cast<unsigned>(character));
    return text;
}

// Controls, and invisible marks such as a byte-order mark, are in no printer's name; shown
// bare they would be invisible or work on the terminal. A name that is not UTF-8 (a queue's
// name in the ANSI code page) is checked for ASCII controls alone.
bool invisibleCharacter(char32_t character) {
    const QChar::Category category = QChar::category(character);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

std::string shownName(const std::string &text, bool &invisible) {
    invisible = false;
    // A byte-order mark is a character here, not a mark to drop.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded =
        decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (decode.hasError()) {
        std::string shown;
        for (unsigned char c : text) {
            const bool control = c < 0x20 || c == 0x7F;
            invisible = invisible || control;
            shown += control ? hexCode(c, 2) : std::string(1, static_cast<char>(c));
        }
        return shown;
    }
    QString shown;
    for (const char32_t character : decoded.toUcs4()) {
        if (invisibleCharacter(character)) {
            invisible = true;
            shown += QString::fromStdString(hexCode(character, character < 0x80 ? 2 : 4));
        } else {
            shown += QString::fromUcs4(&character, 1);
        }
    }
    return shown.toStdString();
}

} // namespace

bool validPort(const std::string &port) {
    return allDigits(port) && port.size() <= 5 && std::stoi(port) >= 1 && std::stoi(port) <= 65535;
}

namespace {

// A host name or address: no blanks, brackets or "@", which no host holds.
bool validHost(const std::string &host) {
    return !host.empty() && host.find_first_of(" []@") == std::string::npos;
}

// The resolver reads such a name as an address in its own way: "10.1.4" as 10.1.0.4, "010" as
// octal, "0x7f.1" as 127.0.0.1. Only four plain decimals are taken, so that a name never
// reaches another printer than the one it seems to name.
bool resolverReadsAsNumber(const std::string &host) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(host.find('.', start), host.size());
        const std::string part = lower(host.substr(start, end - start));
        const bool hex = part.starts_with("0x") &&
                         part.find_first_not_of("0123456789abcdef", 2) == std::string::npos;
        if (!part.empty() && !hex && !allDigits(part))
            return false;
        if (end == host.size())
            return true;
        start = end + 1;
    }
}

// Groups of one to four hex digits, at most eight, one "::" standing for the missing ones, and
// the last two groups perhaps written as an IPv4 address.
bool validIpv6(const std::string &text) {
    const std::size_t gap = text.find("::");
    if (gap != std::string::npos && text.find("::", gap + 1) != std::string::npos)
        return false;
    int groups = 0;
    std::size_t start = 0;
    const std::string body =
        gap == std::string::npos
            ? text
            : text.substr(0, gap) + (gap == 0 ? "" : ":") + text.substr(gap + 2);
    if (body.empty())
        return gap != std::string::npos;
    for (;;) {
        const std::size_t end = body.find(':', start);
        const std::string group = body.substr(start, end - start);
        if (end == std::string::npos && group.find('.') != std::string::npos) {
            if (!parseIpv4(group))
                return false;
            groups += 2;
        } else {
            if (group.empty() || group.size() > 4 ||
                group.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                return false;
            ++groups;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return gap == std::string::npos ? groups == 8 : groups < 8;
}

// A network printer's host and port from text; false with why (perhaps empty) when the text
// is no address of a network printer.
bool parseNetwork(const std::string &text, PrinterName &name, std::string &why) {
    if (lower(text).ends_with(".json") || text.find_first_of("/\\") != std::string::npos) {
        why = "a file's name, not a printer's";
        return false;
    }
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string::npos || close == 1) {
            why = "an IPv6 address goes in brackets";
            return false;
        }
        name.host = text.substr(1, close - 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':' || !validPort(rest.substr(1))) {
                why = "no port from 1 to 65535 after the address";
                return false;
            }
            name.port = rest.substr(1);
        }
        if (!validIpv6(name.host)) {
            why = "brackets are for IPv6 addresses";
            return false;
        }
        return true;
    }
    const std::size_t colon = text.find(':');
    if (colon != std::string::npos && text.find(':', colon + 1) != std::string::npos) {
        // More than one colon: a bare IPv6 address, on the standard port.
        name.host = text;
        return validIpv6(text);
    }
    name.host = text.substr(0, colon);
    if (colon != std::string::npos) {
        if (!validPort(text.substr(colon + 1))) {
            why = "no port from 1 to 65535 after the host";
            return false;
        }
        name.port = text.substr(colon + 1);
    }
    if (!validHost(name.host))
        return false;
    if (resolverReadsAsNumber(name.host) && !parseIpv4(name.host)) {
        why = "an IPv4 address is four decimal numbers from 0 to 255 without leading zeros; a "
              "host name is not all digits and dots";
        return false;
    }
    return true;
}

} // namespace

std::optional<PrinterName> parsePrinterName(const std::string &text, std::string &error) {
    PrinterName name;
    name.text = text;
    const std::string folded = lower(text);
    bool invisible = false;
    const std::string shown = shownName(text, invisible);
    auto refuse = [&](const std::string &why) -> std::optional<PrinterName> {
        error = "bad printer name \"" + shown + "\"" + (why.empty() ? "" : " (" + why + ")") +
                ": expected " + kPrinterNameForms;
        return std::nullopt;
    };
    if (invisible)
        return refuse("a control or invisible character, which no printer's name holds");
    if (folded == "usb" || folded.starts_with("usb:")) {
        name.kind = PrinterName::Kind::Usb;
        name.portKey = "USB";
        name.device = text.size() > 4 ? text.substr(4) : "";
        if (folded.starts_with("usb:") && name.device.empty())
            return refuse("no device after usb:");
        return name;
    }
    if (folded == "lpt1" || folded == "lpt2") {
        name.kind = PrinterName::Kind::Parallel;
        name.portKey = folded == "lpt1" ? "LPT1" : "LPT2";
        return name;
    }
    if (folded.starts_with("queue:")) {
        name.kind = PrinterName::Kind::Queue;
        name.queue = text.substr(6);
        if (name.queue.empty())
            return refuse("no queue after queue:");
        return name;
    }
    if (folded.starts_with("com")) {
        const std::size_t at = folded.find('@');
        const std::string number = folded.substr(3, at == std::string::npos ? at : at - 3);
        // "com" and digits is always a serial port: COM0 or COM1000 is none the window knows.
        if (allDigits(number) && (number.size() > 3 || std::stoi(number) < 1))
            return refuse("serial ports are COM1 to COM999");
        if (allDigits(number)) {
            name.kind = PrinterName::Kind::Serial;
            name.comName = "COM" + std::to_string(std::stoi(number));
            name.portKey = name.comName;
            if (at != std::string::npos) {
                const std::string rate = folded.substr(at + 1);
                if (!allDigits(rate) || rate.size() > 7 || !pelcom::isSerialRate(std::stoi(rate)))
                    return refuse("no serial rate the library takes");
                name.baudRate = std::stoi(rate);
            }
            return name;
        }
    }
    name.kind = PrinterName::Kind::Network;
    std::string address = text;
    if (folded.starts_with("tcp://")) {
        // The port replacement's form always carries a port.
        address = text.substr(6);
        const std::size_t close = address.find(']');
        const std::size_t colon = address.find(':', close == std::string::npos ? 0 : close);
        if (colon == std::string::npos ||
            (close == std::string::npos && address.find(':', colon + 1) != std::string::npos))
            return refuse("tcp:// takes HOST:PORT or [IPv6]:PORT");
    }
    std::string why;
    if (!parseNetwork(address, name, why))
        return refuse(why);
    return name;
}

std::string portNameHint(const PrinterName &name) {
    if (name.kind != PrinterName::Kind::Network)
        return "";
    const std::string host = lower(name.host);
    const std::pair<const char *, const char *> ports[] = {
        {"usb", "usb"}, {"lpt", "lpt1 or lpt2"}, {"com", "com1 (com1 to com999)"}};
    for (const auto &[prefix, meant] : ports)
        if (host.starts_with(prefix) && (host.size() == 3 || allDigits(host.substr(3))))
            return meant;
    return "";
}
