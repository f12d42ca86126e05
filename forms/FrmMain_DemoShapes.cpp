#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "FPrinter.h"

namespace {
constexpr int32_t kOutline = 5;
} // namespace

void TFrmSample::Btn_PrintShapeClick() {
    printDemoLabels({
        [] {
            PrnDrawHorLine(10, 10, 200, kOutline);
            PrnDrawVerLine(10, 10, 200, kOutline);
            PrnDrawOblique(10, 10, kOutline, 200, 200);
            PrnFillRec(10, 260, 200, 150);
            PrnDrawRec(300, 260, 200, 150, kOutline, kOutline);
        },
        [] {
            PrnDrawEllipse(10, 10, 200, 100, kOutline);
            PrnDrawRoundRec(300, 10, 200, 100, 20, 20, kOutline);
            PrnDrawTriangle(50, 150, 200, 180, 150, 250, kOutline);
            PrnDrawDiamond(300, 150, 200, 100, kOutline);
        },
    });
}
