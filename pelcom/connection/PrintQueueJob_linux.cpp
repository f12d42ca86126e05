#include "connection/PrintQueueJob.h"

#include "CupsPasswordPrompts_linux.h"
#include "system/OpenFailure.h"

#include <cerrno>
#include <cstring>
#include <cups/cups.h>

namespace pelcom {
namespace {

constexpr const char *kJobTitle = "Pelcom32";

using HttpConnection = std::unique_ptr<http_t, decltype(&httpClose)>;

bool succeeded(ipp_status_t status) {
    return status < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

// A connection of our own: the document stays open on it between calls, where any other
// request on a shared connection would cut it.
HttpConnection connectToScheduler(const Timing &timing) {
    cups_prompts::refusePasswordPrompts();
    HttpConnection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                     1, timing.connectTimeoutMs, nullptr),
                        httpClose);
    // Without a callback a wait that runs out fails the request instead of waiting on.
    if (http)
        httpSetTimeout(http.get(), timing.writeTimeoutMs / 1000.0, nullptr, nullptr);
    return http;
}

// Over a fresh connection: the job's own one may be cut in the middle of its document.
void withdrawJob(const std::string &queue, int jobId, const Timing &timing) {
    if (HttpConnection http = connectToScheduler(timing))
        cupsCancelJob2(http.get(), queue.c_str(), jobId, 1);
}

class QueueJobConnection final : public Connection {
  public:
    QueueJobConnection(HttpConnection http, std::string queue, int jobId, Timing timing)
        : m_http(std::move(http)), m_queue(std::move(queue)), m_jobId(jobId), m_timing(timing) {}

    ~QueueJobConnection() override {
        if (!m_finished)
            finish();
    }
    QueueJobConnection(const QueueJobConnection &) = delete;
    QueueJobConnection &operator=(const QueueJobConnection &) = delete;

    bool write(std::string_view bytes) override {
        if (m_broken)
            return false;
        if (bytes.empty())
            return true;
        if (cupsWriteRequestData(m_http.get(), bytes.data(), bytes.size()) !=
            HTTP_STATUS_CONTINUE) {
            m_broken = true;
            return false;
        }
        m_written = true;
        return true;
    }

    // A print queue carries nothing back from the printer.
    std::size_t read(char *, std::size_t) override { return 0; }

    bool setBaudRate(int) override { return false; }

    // The job reaches the queue only when the scheduler takes its end; a job that received
    // nothing, or only part of what was meant for it, is withdrawn.
    bool finish() override {
        m_finished = true;
        cups_prompts::refusePasswordPrompts();
        if (!m_written || m_broken) {
            // The scheduler refuses an empty document and would keep the job waiting for data.
            withdraw();
            if (m_broken)
                errno = EIO;
            return !m_broken;
        }
        if (succeeded(cupsFinishDocument(m_http.get(), m_queue.c_str())))
            return true;
        reportOpenFailure(queueJobFailureLine(m_queue, cupsLastErrorString()));
        withdraw();
        errno = EIO;
        return false;
    }

  private:
    void withdraw() {
        m_http.reset();
        withdrawJob(m_queue, m_jobId, m_timing);
    }

    HttpConnection m_http;
    std::string m_queue;
    int m_jobId;
    Timing m_timing;
    bool m_written = false;
    bool m_broken = false;
    bool m_finished = false;
};

} // namespace

std::unique_ptr<Connection> openQueueJob(const std::string &queueName, const Timing &timing) {
    HttpConnection http = connectToScheduler(timing);
    if (!http) {
        int error = errno;
        reportOpenFailure(
            queueFailureLine(queueName, std::string("cannot reach the scheduler at ") +
                                            cupsServer() + ": " + std::strerror(error)));
        return nullptr;
    }
    int jobId = cupsCreateJob(http.get(), queueName.c_str(), kJobTitle, 0, nullptr);
    if (jobId <= 0) {
        reportOpenFailure(queueFailureLine(queueName, cupsLastErrorString()));
        return nullptr;
    }
    if (cupsStartDocument(http.get(), queueName.c_str(), jobId, kJobTitle, CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        reportOpenFailure(queueFailureLine(queueName, cupsLastErrorString()));
        http.reset();
        withdrawJob(queueName, jobId, timing);
        return nullptr;
    }
    return std::make_unique<QueueJobConnection>(std::move(http), queueName, jobId, timing);
}

} // namespace pelcom
