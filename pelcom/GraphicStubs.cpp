// Graphic storage and image output are not built yet: these send nothing. Replace this file
// as a whole.
#include "Pelcom32.h"

extern "C" {

int32_t PELCOM_CALL intloadimage(const char *, const char *, const char *) {
    return 0;
}
int32_t PELCOM_CALL downloadimage(const char *, int32_t, const char *) {
    return 0;
}
int32_t PELCOM_CALL ecTextDownLoad(int32_t, const char *, const char *, int32_t, int32_t, int32_t,
                                   const char *) {
    return 0;
}
int32_t PELCOM_CALL putimage(int32_t, int32_t, const char *, int32_t) {
    return 0;
}
int32_t PELCOM_CALL putimage_Halftone(int32_t, int32_t, const char *, int32_t, int32_t) {
    return 0;
}

} // extern "C"
