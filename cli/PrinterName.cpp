/*
 * Turns the text typed for a printer into a PrinterName, or into an error that names the accepted
 * forms. parsePrinterName tries USB, parallel, queue and serial in that order and takes what is
 * left as a network host. Keywords are matched on a lower-case copy, while device, queue and host
 * are cut from the text as typed, so their case is kept. Only the spelling is checked here; no
 * port is opened and no host looked up.
 */
#include "PrinterName.h"

#include "transport/SerialRates.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>

namespace {

// Empty text is refused as well, so a caller that also limits the length can pass the text to
// std::stoi without an exception.
bool allDigits(const std::string &text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool validPort(const std::string &port) {
    // The length is tested before std::stoi, which would throw on a number too large for int.
    // Leading zeros are allowed within five digits: "00080" is port 80, "000080" is refused.
    return allDigits(port) && port.size() <= 5 && std::stoi(port) >= 1 && std::stoi(port) <= 65535;
}

namespace {

// A host name or address: no blanks, slashes or brackets, which no host holds.
bool validHost(const std::string &host) {
    return !host.empty() && host.find_first_of(" \t/\\[]@") == std::string::npos;
}

// Groups of one to four hex digits, at most eight, one "::" standing for the missing ones, and
// the last two groups perhaps written as an IPv4 address.
bool validIpv6(const std::string &text) {
    // The second search starts one character after the first hit, so ":::" counts as two gaps and
    // is refused.
    const std::size_t gap = text.find("::");
    if (gap != std::string::npos && text.find("::", gap + 1) != std::string::npos)
        return false;
    int groups = 0;
    std::size_t start = 0;
    // The "::" is closed up to one colon so that a single loop can count the groups written:
    // "fe80::1" becomes "fe80:1", two groups, and "::1" becomes "1".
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
            unsigned parts[4];
            char tail;
            if (std::sscanf(group.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2],
                            &parts[3], &tail) != 4 ||
                std::any_of(std::begin(parts), std::end(parts), [](unsigned p) { return p > 255; }))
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
    // "::" stands for at least one group, so at most seven may be written beside it.
    return gap == std::string::npos ? groups == 8 : groups < 8;
}

} // namespace

std::optional<PrinterName> parsePrinterName(const std::string &text, std::string &error) {
    PrinterName name;
    name.text = text;
    const std::string folded = lower(text);
    auto refuse = [&](const std::string &why) -> std::optional<PrinterName> {
        error = "bad printer name \"" + text + "\"" + (why.empty() ? "" : " (" + why + ")") +
                ": expected " + kPrinterNameForms;
        return std::nullopt;
    };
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
        // For "com3@9600" at is 4 and number is "3"; without "@" the npos count takes the rest. A
        // name such as "comserver" has no digits here and goes on to be a network host.
        const std::string number = folded.substr(3, at == std::string::npos ? at : at - 3);
        // "com" and digits is always a serial port: COM0 or COM1000 is none the window knows.
        if (allDigits(number) && (number.size() > 3 || std::stoi(number) < 1))
            return refuse("serial ports are COM1 to COM999");
        if (allDigits(number)) {
            name.kind = PrinterName::Kind::Serial;
            // Going through a number drops leading zeros, so "com03" and "COM3" get the same
            // portKey.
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
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string::npos || close == 1)
            return refuse("an IPv6 address goes in brackets");
        // In "[fe80::1]:9100" the bracket closes at 8, giving host "fe80::1" and rest ":9100";
        // with an empty rest the port stays as PrinterName sets it.
        name.host = text.substr(1, close - 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':' || !validPort(rest.substr(1)))
                return refuse("no port from 1 to 65535 after the address");
            name.port = rest.substr(1);
        }
        if (!validIpv6(name.host))
            return refuse("brackets are for IPv6 addresses");
        return name;
    }
    const std::size_t colon = text.find(':');
    if (colon != std::string::npos && text.find(':', colon + 1) != std::string::npos) {
        // More than one colon: a bare IPv6 address, on the standard port.
        if (!validIpv6(text))
            return refuse("");
        name.host = text;
        return name;
    }
    // With no colon, npos makes substr take the whole text. An empty host, as in ":9100", passes
    // the port check and is refused by validHost.
    name.host = text.substr(0, colon);
    if (colon != std::string::npos) {
        if (!validPort(text.substr(colon + 1)))
            return refuse("no port from 1 to 65535 after the host");
        name.port = text.substr(colon + 1);
    }
    if (!validHost(name.host))
        return refuse("");
    return name;
}
