#include "SystemServices.h"

#include <cups/cups.h>

#include <stdexcept>

namespace {

// libcups would otherwise ask for a password on the terminal, out of the window's sight,
// and block it; a purge the user may not do fails with the scheduler's message instead.
const char *noPassword(const char *, http_t *, const char *, const char *, void *) {
    return nullptr;
}

} // namespace

// CUPS_SERVER, when set, names the scheduler (host or socket path); libcups reads it itself.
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

// Purging, not cancelling: the jobs are deleted, as the spooler's purge does, rather than kept
// in the queue's history as cancelled.
void CupsPrintQueues::purgeAllJobs(const QString &queueName) {
    cupsSetPasswordCB2(noPassword, nullptr);
    ipp_status_t status =
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queueName.toUtf8().constData(), CUPS_JOBID_ALL, 1);
    if (status >= IPP_STATUS_REDIRECTION_OTHER_SITE)
        throw std::runtime_error(cupsLastErrorString());
}
