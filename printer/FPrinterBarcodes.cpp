// One- and two-dimensional barcodes; the library takes symbol data with its length in bytes.
#include "FPrinter.h"
#include "Pelcom32.h"

namespace {
int32_t byteCount(const std::string &data) {
    return static_cast<int32_t>(data.size());
}
} // namespace

int32_t PrnBarcodeS(const std::string &symbology, int32_t x, int32_t y, const std::string &data) {
    return Bar_S(symbology.c_str(), x, y, data.c_str());
}

int32_t PrnBarcode(const std::string &symbology, int32_t x, int32_t y, int32_t narrow, int32_t wide,
                   int32_t height, int32_t rotation, int32_t humanReadable,
                   const std::string &data) {
    return Bar(symbology.c_str(), x, y, narrow, wide, height, rotation, humanReadable,
               data.c_str());
}

int32_t PrnQRCodeS(int32_t x, int32_t y, const std::string &data) {
    return Bar_QRcode_S(x, y, byteCount(data), data.c_str());
}

int32_t PrnQRCode(int32_t x, int32_t y, int32_t reserved1, int32_t model, const std::string &level,
                  int32_t reserved2, int32_t moduleSize, int32_t mask, const std::string &data) {
    return Bar_QRcode(x, y, reserved1, model, level.c_str(), reserved2, moduleSize, byteCount(data),
                      mask, data.c_str());
}

int32_t PrnPDF417S(int32_t x, int32_t y, const std::string &data) {
    return Bar_PDF417_S(x, y, byteCount(data), data.c_str());
}

int32_t PrnAztecS(int32_t x, int32_t y, const std::string &data) {
    return Bar_Aztec_S(x, y, byteCount(data), data.c_str());
}

int32_t PrnDataMatrixS(int32_t x, int32_t y, const std::string &data) {
    return Bar_DataMatrix_S(x, y, byteCount(data), data.c_str());
}

int32_t PrnMaxicodeS(int32_t x, int32_t y, const std::string &countryCode,
                     const std::string &postalCode, const std::string &serviceClass,
                     const std::string &message) {
    // The library's own option; callers never choose it.
    constexpr int32_t kMaxicodeOption = 0;
    return Bar_Maxicode_S(x, y, countryCode.c_str(), postalCode.c_str(), serviceClass.c_str(),
                          kMaxicodeOption, message.c_str());
}
