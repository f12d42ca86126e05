#include "TestLabel.h"

#include "FPrinter.h"
#include "LabelJob.h"

namespace {
constexpr int32_t kDpiPerDotsPerMm = 25;
} // namespace

// Every position and size is millimetres times the resolution, so the label keeps its layout
// at 200, 300 and 600 dpi.
void PrnTestLabelElements(const TestLabelPrinter &printer, const std::string &caption,
                          const std::string &lookupBase, const std::function<void(int32_t)> &sent) {
    const int32_t d = printer.dotsPerMm;
    sent(PrnTextOut(4 * d, 5 * d, 3 * d, kLabelFont, caption));
    sent(PrnTextOut(4 * d, 9 * d, 3 * d, kLabelFont,
                    printer.description + "  " + std::to_string(kDpiPerDotsPerMm * d) + "Dpi"));
    sent(PrnBarcode("Q", 4 * d, 13 * d, d / 4, d / 2, 5 * d, 0, 1, "USBID:" + printer.serial));
    sent(PrnSendCommand("Lo,0,0,2494," + std::to_string(4 * d)));
    // The serial goes into the address as the printer reported it.
    sent(PrnQRCode(54 * d, 6 * d, 5, 2, "L", 1, d / 2, 0, lookupBase + "/sn/?i=" + printer.serial));
}
