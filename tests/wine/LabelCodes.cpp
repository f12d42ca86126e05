// Prints every barcode and symbol of a label picture, one "FORMAT TEXT" a line: the host's
// reading of pictures that programs under Wine had printed.
#include "BarcodeReader.h"

#include <QImage>

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: label_codes PICTURE\n");
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "label_codes: cannot read %s\n", argv[1]);
        return 1;
    }
    for (const vprinter_test::ReadCode &code : vprinter_test::readCodes(picture))
        std::printf("%s %s\n", code.format.c_str(), code.text.c_str());
    return 0;
}
