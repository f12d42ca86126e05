// Every barcode and symbol zxing-cpp finds in a whole label picture, as a scanner sees the label:
// on white stock, never cut apart, aimed at each inked patch in turn.
#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace vprinter_test {

struct ReadCode {
    std::string format; // zxing-cpp's name, such as "QRCode" or "Code128"
    std::string text;
    std::string symbologyIdentifier;
    // Code 128 only: the code set of its start character, 'A', 'B' or 'C'; '?' when the bars
    // there match none. zxing-cpp does not report it.
    char code128Start = 0;
};

std::vector<ReadCode> readCodes(const QImage &picture);

// The texts read from symbols of one format.
std::vector<std::string> textsOf(const std::vector<ReadCode> &codes, const std::string &format);

} // namespace vprinter_test
