// Shape output is not built yet: these send nothing. Replace this file as a whole.
#include "Pelcom32.h"

extern "C" {

int32_t PELCOM_CALL DrawHorLine(int32_t, int32_t, int32_t, int32_t) {
    return 0;
}
int32_t PELCOM_CALL DrawVerLine(int32_t, int32_t, int32_t, int32_t) {
    return 0;
}
int32_t PELCOM_CALL FillRec(int32_t, int32_t, int32_t, int32_t) {
    return 0;
}
int32_t PELCOM_CALL DrawOblique(int32_t, int32_t, int32_t, int32_t, int32_t) {
    return 0;
}
int32_t PELCOM_CALL DrawEllipse(int32_t, int32_t, int32_t, int32_t, int32_t) {
    return 0;
}
int32_t PELCOM_CALL DrawDiamond(int32_t, int32_t, int32_t, int32_t, int32_t) {
    return 0;
}
int32_t PELCOM_CALL DrawRec(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return 0;
}
int32_t PELCOM_CALL DrawRoundRec(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return 0;
}
int32_t PELCOM_CALL DrawTriangle(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return 0;
}

} // extern "C"
