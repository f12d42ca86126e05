#include "SystemServices.h"

#include <cups/cups.h>

#include <stdexcept>

QStringList CupsPrintQueues::names() {
    cups_dest_t *dests = nullptr;
    int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList names;
    for (int i = 0; i < count; ++i)
        if (dests[i].instance == nullptr)
            names << QString::fromUtf8(dests[i].name);
    cupsFreeDests(count, dests);
    return names;
}

void CupsPrintQueues::purgeAllJobs(const QString &queueName) {
    if (cupsCancelJob2(CUPS_HTTP_DEFAULT, queueName.toUtf8().constData(), CUPS_JOBID_ALL, 1) !=
        IPP_STATUS_OK)
        throw std::runtime_error(cupsLastErrorString());
}
