// Configuration replies as printers send them, for the command line's tests.
#pragma once

#include <string>

namespace cli_test {

// A factory-fresh 300-dpi printer: gap labels 50.0 mm high with a 2.0 mm gap, direct thermal.
inline const std::string kFactoryReply =
    "^S4;^H8;^W60;^P1;^C1;^E2;^R0;~Q12;^D300;^B0;^F0;^G0;^K0;^M0;^AD;^Q2,50.0,2.0,0.0;^N0\r\n"
    "TW-3412 V1.06 build 2026\r\n"
    "USB S/N:  TWV0001234\r\n"
    "Resolution  300 dpi\r\n"
    "Horizontal Offset  6\r\n"
    "Vertical Offset  -3\r\n"
    "Right Offset  0\r\n"
    "Start Offset  12\r\n"
    "IP  127.0.0.1 static\r\n";

// What the library sends for every configuration read.
inline const std::string kConfigurationQueryBytes = "^XSET,NETCONFIG\r\n^XGET,CONFIG\r\n";

} // namespace cli_test
