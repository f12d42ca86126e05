// Lines and figures on the label, in printer dots.
#include "FPrinter.h"
#include "Pelcom32.h"

int32_t PrnDrawHorLine(int32_t x, int32_t y, int32_t length, int32_t thickness) {
    return DrawHorLine(x, y, length, thickness);
}

int32_t PrnDrawVerLine(int32_t x, int32_t y, int32_t length, int32_t thickness) {
    return DrawVerLine(x, y, length, thickness);
}

// The library wants the thickness between the two end points.
int32_t PrnDrawOblique(int32_t x1, int32_t y1, int32_t thickness, int32_t x2, int32_t y2) {
    return DrawOblique(x1, y1, thickness, x2, y2);
}

int32_t PrnFillRec(int32_t x, int32_t y, int32_t width, int32_t height) {
    return FillRec(x, y, width, height);
}

int32_t PrnDrawRec(int32_t x, int32_t y, int32_t width, int32_t height, int32_t border1,
                   int32_t border2) {
    return DrawRec(x, y, width, height, border1, border2);
}

int32_t PrnDrawEllipse(int32_t x, int32_t y, int32_t width, int32_t height, int32_t thickness) {
    return DrawEllipse(x, y, width, height, thickness);
}

int32_t PrnDrawRoundRec(int32_t x, int32_t y, int32_t width, int32_t height, int32_t rounding1,
                        int32_t rounding2, int32_t thickness) {
    return DrawRoundRec(x, y, width, height, rounding1, rounding2, thickness);
}

int32_t PrnDrawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                        int32_t thickness) {
    return DrawTriangle(x1, y1, x2, y2, x3, y3, thickness);
}

int32_t PrnDrawDiamond(int32_t x, int32_t y, int32_t width, int32_t height, int32_t thickness) {
    return DrawDiamond(x, y, width, height, thickness);
}
