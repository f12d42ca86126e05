// Opening an OS print queue by its name.
#include "Pelcom32.h"

#include "connection/CurrentConnection.h"
#include "connection/PrintQueueJob.h"
#include "connection/Settings.h"
#include "entry/GuardedCall.h"

extern "C" int32_t PELCOM_CALL OpenDriver(const char *printerName) {
    return pelcom::guardedCall(0, [&] {
        pelcom::closeConnection();
        if (printerName == nullptr || *printerName == '\0')
            return 0;
        return pelcom::adoptConnection(
                   pelcom::openQueueJob(printerName, pelcom::timingFromEnvironment()))
                   ? 1
                   : 0;
    });
}
