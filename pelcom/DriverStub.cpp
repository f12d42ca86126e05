// Printing through an OS print queue is not built yet: nothing opens. Like every open, it
// first closes the current connection, so later sends cannot reach the previous printer.
#include "Pelcom32.h"

#include "CurrentConnection.h"

extern "C" int32_t PELCOM_CALL OpenDriver(const char *) {
    pelcom::closeConnection();
    return 0;
}
