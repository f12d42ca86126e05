// Printers named on the command line as the window reaches them: "usb" or "usb:DEVICE",
// "com3" or "com3@115200", "lpt1", "lpt2", "queue:NAME", and a network printer as "HOST",
// "HOST:PORT", a bare IPv6 address or "[IPv6]:PORT" ("tcp://HOST:PORT", the form of the
// library's port replacements, is taken too).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PrinterName {
    enum class Kind { Usb, Serial, Parallel, Queue, Network };
    Kind kind = Kind::Usb;
    std::string text;    // as given, for reports
    std::string device;  // usb:DEVICE; empty for the first USB printer
    std::string comName; // "COM3"
    int baudRate = 9600;
    std::string portKey; // the library's port: "USB", "COM3", "LPT1", "LPT2"
    std::string queue;
    std::string host;
    std::string port = "9100";
    std::vector<std::string> alsoNamed; // other names given for this same printer
};

inline constexpr const char *kPrinterNameForms =
    "usb, usb:DEVICE, comN, comN@BAUD, lpt1, lpt2, queue:NAME, HOST, HOST:PORT, IPv6 or "
    "[IPv6]:PORT, where HOST is a host name or an IPv4 address";

// A port as names give it: plain decimal digits, 1 to 65535.
bool validPort(const std::string &port);

// Nothing, with why in error, for a name of no accepted form.
std::optional<PrinterName> parsePrinterName(const std::string &text, std::string &error);

// The port a network name that reaches nothing most likely meant ("usb" for "usb1"); empty
// when it looks like no port's name.
std::string portNameHint(const PrinterName &name);
