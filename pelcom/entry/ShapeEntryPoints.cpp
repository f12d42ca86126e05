// Lines and figures: one command each, the integers as the caller gave them.
#include "Pelcom32.h"

#include "commands/ElementCommands.h"
#include "entry/ElementSend.h"
#include "entry/GuardedCall.h"

using namespace pelcom;

extern "C" {

int32_t PELCOM_CALL DrawHorLine(int32_t x, int32_t y, int32_t length, int32_t thickness) {
    return guardedCall(0, [&] {
        return sendElement(commands::shape("DH", {x, y, length, thickness}));
    });
}
int32_t PELCOM_CALL DrawVerLine(int32_t x, int32_t y, int32_t length, int32_t thickness) {
    return guardedCall(0, [&] {
        return sendElement(commands::shape("DV", {x, y, length, thickness}));
    });
}
int32_t PELCOM_CALL FillRec(int32_t x, int32_t y, int32_t width, int32_t height) {
    return guardedCall(0, [&] {
        return sendElement(commands::shape("DF", {x, y, width, height}));
    });
}
int32_t PELCOM_CALL DrawOblique(int32_t x1, int32_t y1, int32_t thickness, int32_t x2, int32_t y2) {
    return guardedCall(0, [&] {
        return sendElement(commands::shape("DO", {x1, y1, thickness, x2, y2}));
    });
}
int32_t PELCOM_CALL DrawEllipse(int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t thickness) {
    return guardedCall(0, [&] {
        return sendElement(commands::shape("DE", {x, y, width, height, thickness}));
    });
}
int32_t PELCOM_CALL DrawDiamond(int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t thickness) {
    return guardedCall(0, [&] {
        return sendElement(commands::shape("DD", {x, y, width, height, thickness}));
    });
}
int32_t PELCOM_CALL DrawRec(int32_t x, int32_t y, int32_t width, int32_t height, int32_t border1,
                            int32_t border2) {
    return guardedCall(0, [&] {
        return sendElement(commands::shape("DR", {x, y, width, height, border1, border2}));
    });
}
int32_t PELCOM_CALL DrawRoundRec(int32_t x, int32_t y, int32_t width, int32_t height,
                                 int32_t rounding1, int32_t rounding2, int32_t thickness) {
    return guardedCall(0, [&] {
        return sendElement(
            commands::shape("DQ", {x, y, width, height, rounding1, rounding2, thickness}));
    });
}
int32_t PELCOM_CALL DrawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                                 int32_t y3, int32_t thickness) {
    return guardedCall(0, [&] {
        return sendElement(commands::shape("DT", {x1, y1, x2, y2, x3, y3, thickness}));
    });
}

} // extern "C"
