// Many printers in one process, for tests and benchmarks: how printer number K (from 1) differs
// from the others.
#pragma once

#include "protocol/LabelSetup.h"

#include <cstdint>
#include <string>

namespace vprinter {

constexpr int kMaxFleet = 4096;
// A fleet listens where network printers do, one loopback address each.
constexpr int kFleetPort = 9100;
constexpr const char *kFleetSerial = "TWF0000001";

// The first printer's serial counted on: its trailing number (up to nine digits) plus K - 1, as
// wide as it was at least; a serial without one gets K in seven digits appended.
std::string fleetSerial(const std::string &first, int number);

struct FleetModel {
    const char *model;
    int dpi;
};

// The model of printer K when the command line names neither model nor resolution: the models
// of the window's lists in turn, at their resolutions.
FleetModel fleetModel(int number);

// Printer K's own factory setup: darkness 8 + (K - 1) mod 8, label width 60 + 10 * ((K - 1) mod
// 5) mm; printer 1 is a printer fresh from the factory.
LabelSetup fleetFactorySetup(int number, int dotsPerMm);

// Whether a serial can name a folder and end a file name: letters, digits, "-" and "_".
bool isFileNameSafe(const std::string &serial);

// 127.0.0.1 as 0x7f000001, and back.
bool parseIpv4(const std::string &text, uint32_t &address);
std::string ipv4Text(uint32_t address);

} // namespace vprinter
