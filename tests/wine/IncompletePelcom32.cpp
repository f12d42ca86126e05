// A Pelcom32.dll with one of the 39 operations, for the loader to find the others missing.
#include "Pelcom32.h"

extern "C" int32_t PELCOM_CALL closeport(void) {
    return 1;
}
