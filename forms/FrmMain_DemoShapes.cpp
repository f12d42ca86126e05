/*
 * Draws two labels of shapes in one printDemoLabels call, so both share one connection and one
 * label setup. They print in list order, and a refused shape on the first throws out of the whole
 * call, so the second is never started.
 */
#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "FPrinter.h"

namespace {
constexpr int32_t kOutline = 5;
} // namespace

void TFrmSample::Btn_PrintShapeClick() {
    printDemoLabels({
        [this] {
            sent(PrnDrawHorLine(10, 10, 200, kOutline));
            sent(PrnDrawVerLine(10, 10, 200, kOutline));
            sent(PrnDrawOblique(10, 10, kOutline, 200, 200));
            sent(PrnFillRec(10, 260, 200, 150));
            sent(PrnDrawRec(300, 260, 200, 150, kOutline, kOutline));
        },
        [this] {
            sent(PrnDrawEllipse(10, 10, 200, 100, kOutline));
            sent(PrnDrawRoundRec(300, 10, 200, 100, 20, 20, kOutline));
            sent(PrnDrawTriangle(50, 150, 200, 180, 150, 250, kOutline));
            sent(PrnDrawDiamond(300, 150, 200, 100, kOutline));
        },
    });
}
