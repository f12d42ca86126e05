#include "SystemServices.h"

#include "CupsPasswordPrompts_linux.h"

#include <cups/cups.h>

#include <memory>
#include <stdexcept>

namespace {

using IppMessage = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

} // namespace

// CUPS_SERVER, when set, names the scheduler (host or socket path); libcups reads it itself.
// Only the scheduler's own queues: the destination list also holds printers discovered on the
// network but never installed, which no purge can reach. The scheduler sorts them by name.
QStringList SystemPrintQueues::names() {
    cups_prompts::refusePasswordPrompts();
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    // So that queues this user may not print to stay out of the list.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    IppMessage response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"), ippDelete);
    // No answer at all is an error; a scheduler without queues answers with an empty list.
    if (!response)
        throw std::runtime_error(cupsLastErrorString());
    QStringList names;
    for (ipp_attribute_t *name = ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME);
         name != nullptr; name = ippFindNextAttribute(response.get(), "printer-name", IPP_TAG_NAME))
        names << QString::fromUtf8(ippGetString(name, 0, nullptr));
    return names;
}

// Purging, not cancelling: the jobs are deleted, as the spooler's purge does, rather than kept
// in the queue's history as cancelled.
void SystemPrintQueues::purgeAllJobs(const QString &queueName) {
    cups_prompts::refusePasswordPrompts();
    ipp_status_t status =
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queueName.toUtf8().constData(), CUPS_JOBID_ALL, 1);
    if (status >= IPP_STATUS_REDIRECTION_OTHER_SITE)
        throw std::runtime_error(cupsLastErrorString());
}
