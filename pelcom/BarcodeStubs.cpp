// Barcode output is not built yet: these send nothing. Replace this file as a whole.
#include "Pelcom32.h"

extern "C" {

int32_t PELCOM_CALL Bar_S(const char *, int32_t, int32_t, const char *) {
    return 0;
}
int32_t PELCOM_CALL Bar(const char *, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                        const char *) {
    return 0;
}
int32_t PELCOM_CALL Bar_QRcode_S(int32_t, int32_t, int32_t, const char *) {
    return 0;
}
int32_t PELCOM_CALL Bar_PDF417_S(int32_t, int32_t, int32_t, const char *) {
    return 0;
}
int32_t PELCOM_CALL Bar_Aztec_S(int32_t, int32_t, int32_t, const char *) {
    return 0;
}
int32_t PELCOM_CALL Bar_DataMatrix_S(int32_t, int32_t, int32_t, const char *) {
    return 0;
}
int32_t PELCOM_CALL Bar_QRcode(int32_t, int32_t, int32_t, int32_t, const char *, int32_t, int32_t,
                               int32_t, int32_t, const char *) {
    return 0;
}
int32_t PELCOM_CALL Bar_Maxicode_S(int32_t, int32_t, const char *, const char *, const char *,
                                   int32_t, const char *) {
    return 0;
}

} // extern "C"
