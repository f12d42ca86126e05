// Text output is not built yet: these send nothing. Replace this file as a whole.
#include "Pelcom32.h"

extern "C" {

int32_t PELCOM_CALL ecTextOut(int32_t, int32_t, int32_t, const char *, const char *) {
    return 0;
}
int32_t PELCOM_CALL ecTextOutR(int32_t, int32_t, int32_t, const char *, const char *, int32_t,
                               int32_t, int32_t) {
    return 0;
}
int32_t PELCOM_CALL ecTextOutFine(int32_t, int32_t, int32_t, const char *, const char *, int32_t,
                                  int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return 0;
}
int32_t PELCOM_CALL InternalFont_TextOut(const char *, int32_t, int32_t, int32_t, int32_t, int32_t,
                                         const char *, const char *) {
    return 0;
}
int32_t PELCOM_CALL InternalFont_TextOut_S(const char *, int32_t, int32_t, const char *) {
    return 0;
}
int32_t PELCOM_CALL DownloadFont_TextOut_S(const char *, int32_t, int32_t, const char *) {
    return 0;
}
int32_t PELCOM_CALL TrueTypeFont_TextOut_S(const char *, int32_t, int32_t, const char *) {
    return 0;
}

} // extern "C"
