// Configuration replies as printers send them, for the command line's tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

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

struct NamedReply {
    const char *name;
    std::string reply;
};

// A failing row prints as its name.
inline void PrintTo(const NamedReply &row, std::ostream *out) {
    *out << row.name;
}

// A reply of each paper type and resolution, with offsets of no whole tenth of a millimetre.
inline const std::vector<NamedReply> kSetupReplies = {
    {"Factory300DpiGapLabels", kFactoryReply},
    {"BlackMarks200Dpi",
     "^S6;^H12;^W100;^P1;^C1;^E-5;^R7;~Q-13;^D200;^B0;^F0;^G0;^K0;^M0;^AT;^Q3,75.5,3.5,-1.5;"
     "^N0\r\n"
     "TW-2408 V1.06 build 2026\r\n"
     "USB S/N:  TWV0000200\r\n"
     "Resolution  200 dpi\r\n"
     "Horizontal Offset  13\r\n"
     "Vertical Offset  -5\r\n"
     "Right Offset  7\r\n"
     "Start Offset  -13\r\n"
     "IP  10.1.2.3 static\r\n"},
    {"ContinuousStock600Dpi",
     "^S2;^H20;^W104;^P1;^C1;^E0;^R0;~Q0;^D600;^B0;^F0;^G0;^K0;^M0;^AD;^Q1,120.0,0.0,2.5;^N0\r\n"
     "TW-6024 V1.06 build 2026\r\n"
     "USB S/N:  TWV0000600\r\n"
     "Resolution  600 dpi\r\n"
     "Horizontal Offset  37\r\n"
     "Vertical Offset  -11\r\n"
     "Right Offset  30\r\n"
     "Start Offset  5\r\n"},
};

// Replies a printer may give that the label page reads otherwise than they are meant.
inline const std::vector<NamedReply> kUnusualReplies = {
    // No number for the labels and copies, and no network.
    {"NoCountsNoNetwork",
     "^S4;^H8;^W60;^P;^C;^E2;^R0;~Q12;^D300;^B0;^F0;^G0;^K0;^M0;^AD;^Q2,50.0,2.0,0.0;^N0\r\n"
     "TW-3412 V1.06 build 2026\r\n"
     "USB S/N:  TWV0000301\r\n"
     "Resolution  300 dpi\r\n"
     "Horizontal Offset  6\r\n"
     "Vertical Offset  -3\r\n"
     "Right Offset  0\r\n"
     "Start Offset  12\r\n"},
    // Values beyond the ranges that catch typing errors, as a printer may hold them.
    {"BeyondTypingRanges",
     "^S20;^H45;^W60;^P0;^C0;^E2;^R0;~Q12;^D300;^B0;^F0;^G0;^K0;^M0;^AT;^Q3,50.0,2.0,-0.5;^N0\r\n"
     "TW-3412 V1.06 build 2026\r\n"
     "USB S/N:  TWV0000302\r\n"
     "Resolution  300 dpi\r\n"
     "Horizontal Offset  6\r\n"
     "Vertical Offset  -3\r\n"
     "Right Offset  0\r\n"
     "Start Offset  12\r\n"
     "IP  10.1.2.4 static\r\n"},
};

} // namespace cli_test
