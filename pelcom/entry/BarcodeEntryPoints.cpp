// Barcodes and two-dimensional symbols: one command each, arguments as the caller gave them.
#include "Pelcom32.h"

#include "commands/ElementCommands.h"
#include "entry/ElementSend.h"
#include "entry/GuardedCall.h"

namespace {

// The short one-dimensional form: 2-dot narrow bars, 6-dot wide bars, 80 dots high, upright,
// with the human-readable line.
constexpr int32_t kShortNarrow = 2;
constexpr int32_t kShortWide = 6;
constexpr int32_t kShortHeight = 80;

} // namespace

using namespace pelcom;

extern "C" {

int32_t PELCOM_CALL Bar_S(const char *symbology, int32_t x, int32_t y, const char *data) {
    return guardedCall(0, [&] {
        return sendElement(
            commands::barcode(symbology, x, y, kShortNarrow, kShortWide, kShortHeight, 0, 1, data));
    });
}

int32_t PELCOM_CALL Bar(const char *symbology, int32_t x, int32_t y, int32_t narrow, int32_t wide,
                        int32_t height, int32_t rotation, int32_t humanReadable, const char *data) {
    return guardedCall(0, [&] {
        return sendElement(commands::barcode(symbology, x, y, narrow, wide, height, rotation,
                                             humanReadable, data));
    });
}

int32_t PELCOM_CALL Bar_QRcode_S(int32_t x, int32_t y, int32_t length, const char *data) {
    return guardedCall(0, [&] {
        // Model 2, level M; the module size, like the rest, is left to the printer.
        return sendElement(commands::qrCode(x, y, 0, 2, "M", 0, 0, length, 0, data));
    });
}

int32_t PELCOM_CALL Bar_PDF417_S(int32_t x, int32_t y, int32_t length, const char *data) {
    return guardedCall(
        0, [&] { return sendElement(commands::shortSymbol("BP", x, y, length, data)); });
}

int32_t PELCOM_CALL Bar_Aztec_S(int32_t x, int32_t y, int32_t length, const char *data) {
    return guardedCall(
        0, [&] { return sendElement(commands::shortSymbol("BA", x, y, length, data)); });
}

int32_t PELCOM_CALL Bar_DataMatrix_S(int32_t x, int32_t y, int32_t length, const char *data) {
    return guardedCall(
        0, [&] { return sendElement(commands::shortSymbol("BD", x, y, length, data)); });
}

int32_t PELCOM_CALL Bar_QRcode(int32_t x, int32_t y, int32_t reserved1, int32_t model,
                               const char *level, int32_t reserved2, int32_t moduleSize,
                               int32_t length, int32_t mask, const char *data) {
    return guardedCall(0, [&] {
        return sendElement(commands::qrCode(x, y, reserved1, model, level, reserved2, moduleSize,
                                            length, mask, data));
    });
}

int32_t PELCOM_CALL Bar_Maxicode_S(int32_t x, int32_t y, const char *countryCode,
                                   const char *postalCode, const char *serviceClass, int32_t mode,
                                   const char *message) {
    return guardedCall(0, [&] {
        return sendElement(
            commands::maxiCode(x, y, countryCode, postalCode, serviceClass, mode, message));
    });
}

} // extern "C"
