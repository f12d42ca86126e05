// The test label that identifies a printer: the time it was printed, its description and
// resolution, a barcode of its USB serial and a QR code of the maker's serial lookup address.
// The window and the command line print the same label.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct TestLabelPrinter {
    std::string description; // bytes in the ANSI code page, as the printer reported them
    std::string serial;
    int32_t dotsPerMm = 12;
};

// The label's elements between its start and end, each call's result handed to sent.
// printedAt is the first line's text after the caption, lookupBase the lookup page's scheme and
// host; both in the ANSI code page.
void PrnTestLabelElements(const TestLabelPrinter &printer, const std::string &caption,
                          const std::string &lookupBase, const std::function<void(int32_t)> &sent);
