// Every barcode and symbol zxing-cpp finds in a label picture.
#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace vprinter_test {

struct ReadCode {
    std::string format; // zxing-cpp's name, such as "QRCode" or "Code128"
    std::string text;
    std::string symbologyIdentifier;
};

std::vector<ReadCode> readCodes(const QImage &picture);

// The texts read from symbols of one format.
std::vector<std::string> textsOf(const std::vector<ReadCode> &codes, const std::string &format);

} // namespace vprinter_test
