// Where a printer is reached, to tell two names of one printer from two printers: a network
// printer by each address its host resolves to and its port, any other by its port, device or
// queue.
#pragma once

#include "names/PrinterName.h"

#include <cstdint>
#include <string>
#include <vector>

// "10.1.4.7:9100": a range's address as a destination, no lookup needed.
std::string ipv4Destination(uint32_t address, const std::string &port);

// Every destination of the printer: for a network printer its host as named and each address the
// system resolver gives for it, an IPv4-mapped IPv6 address as its IPv4 address, with the port.
// Numeric addresses are read without a lookup; a name that does not resolve keeps its named
// destination alone, and fails when its printer is worked.
std::vector<std::string> destinationsOf(const PrinterName &name);

// The same for many printers, at most jobs lookups at a time.
std::vector<std::vector<std::string>> destinationsOf(const std::vector<PrinterName> &names,
                                                     int jobs);
