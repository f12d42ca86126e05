/*
 * Sends IPP requests to the private scheduler over one connection, held in http_ for the life of
 * the object. Changes to queues go through administer(), and both job counts through countJobs().
 * The setup calls return nothing and report a failure as a test failure, while the counts return
 * -1. CUPS keeps the status of the last request per thread, so succeeded() has to be asked before
 * another CUPS call replaces it.
 */
#include "SchedulerAdmin.h"

#include <gtest/gtest.h>

namespace cups_test {
namespace {

constexpr int kTimeoutMs = 10000;

// The URI only names the queue within a request. Where the request goes is decided by http_.
std::string printerUri(const std::string &name) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.c_str());
    return uri;
}

bool succeeded() {
    // Success codes lie below the redirections, so a request granted with some attributes ignored
    // passes too.
    return cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

} // namespace

SchedulerAdmin::SchedulerAdmin(const PrivateCupsd &scheduler)
    : http_(httpConnect2(scheduler.socketPath().c_str(), ippPort(), nullptr, AF_LOCAL,
                         HTTP_ENCRYPTION_NEVER, 1, kTimeoutMs, nullptr),
            httpClose) {
    EXPECT_NE(http_, nullptr) << "no connection to " << scheduler.socketPath();
}

void SchedulerAdmin::administer(ipp_t *request, const std::string &what) {
    // cupsDoRequest frees the request, so callers must not use it again. The reply is ours to free
    // and may be null, which ippDelete accepts.
    ippDelete(cupsDoRequest(http_.get(), request, "/admin/"));
    EXPECT_TRUE(succeeded()) << what << ": " << cupsLastErrorString();
}

void SchedulerAdmin::addQueue(const std::string &name, const std::string &deviceUri) {
    // The request names no driver, which makes the queue raw. Both the accepting flag and the idle
    // state are needed: the first lets jobs in, the second lets them be processed.
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(name).c_str());
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, deviceUri.c_str());
    ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    administer(request, "adding " + name);
}

void SchedulerAdmin::deleteQueue(const std::string &name) {
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_DELETE_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(name).c_str());
    administer(request, "deleting " + name);
}

void SchedulerAdmin::addHeldJob(const std::string &queue) {
    cups_option_t *options = nullptr;
    // The hold is set as the job is created, so there is no moment in which it could start
    // printing.
    int count = cupsAddOption("job-hold-until", "indefinite", 0, &options);
    int jobId = cupsCreateJob(http_.get(), queue.c_str(), "held", count, options);
    cupsFreeOptions(count, options);
    // Fatal, because the document calls below need a valid job number, and 0 means that none was
    // created.
    ASSERT_GT(jobId, 0) << "job on " << queue << ": " << cupsLastErrorString();
    ASSERT_EQ(cupsStartDocument(http_.get(), queue.c_str(), jobId, "held", CUPS_FORMAT_RAW, 1),
              HTTP_STATUS_CONTINUE);
    const std::string data = "~V\r\n";
    cupsWriteRequestData(http_.get(), data.data(), data.size());
    cupsFinishDocument(http_.get(), queue.c_str());
    EXPECT_TRUE(succeeded()) << "job on " << queue << ": " << cupsLastErrorString();
}

int SchedulerAdmin::countJobs(const std::string &queue, int whichJobs) {
    cups_job_t *jobs = nullptr;
    // The 0 asks for the jobs of all users, not only those of the current one.
    int count = cupsGetJobs2(http_.get(), &jobs, queue.c_str(), 0, whichJobs);
    cupsFreeJobs(count, jobs);
    // The status decides, so a query that failed is not taken for an empty queue.
    return succeeded() ? count : -1;
}

int SchedulerAdmin::pendingJobs(const std::string &queue) {
    return countJobs(queue, CUPS_WHICHJOBS_ACTIVE);
}

int SchedulerAdmin::keptJobs(const std::string &queue) {
    return countJobs(queue, CUPS_WHICHJOBS_ALL);
}

} // namespace cups_test
