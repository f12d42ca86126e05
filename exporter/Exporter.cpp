#include "Exporter.h"

#include "ExporterOptions.h"
#include "FleetMetrics.h"
#include "Poll.h"
#include "WatchedFleet.h"
#include "fleet/Session.h"

#include <prometheus/exposer.h>

#include <csignal>
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// SIGTERM and SIGINT, taken by one thread of their own: every other thread, the server's too,
// starts with them blocked.
class StopSignals {
  public:
    StopSignals() {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGTERM);
        sigaddset(&m_signals, SIGINT);
        pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
    }
    ~StopSignals() {
        if (!m_waiter.joinable())
            return;
        // Nobody sent one: the program ends for another reason.
        if (!m_stop)
            pthread_kill(m_waiter.native_handle(), SIGTERM);
        m_waiter.join();
    }

    void start() {
        m_waiter = std::thread([this] {
            int signal = 0;
            sigwait(&m_signals, &signal);
            {
                std::lock_guard lock(m_mutex);
                m_stop = true;
            }
            m_changed.notify_all();
        });
    }
    const std::atomic<bool> &stopAsked() const { return m_stop; }
    // False when a stop came first.
    bool waitUntil(Clock::time_point when) {
        std::unique_lock lock(m_mutex);
        return !m_changed.wait_until(lock, when, [this] { return m_stop.load(); });
    }

  private:
    sigset_t m_signals{};
    std::thread m_waiter;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic<bool> m_stop{false};
};

std::string civetAddress(const ListenAddress &address) {
    const bool v6 = address.host.find(':') != std::string::npos;
    return (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

// 60, 0.5: as given, without trailing zeros.
std::string shownSeconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

} // namespace

int runExporter(int argc, char **argv) {
    StopSignals stop;
    const ParsedArguments parsed = parseExporterArguments(argc, argv);
    if (!parsed.options)
        return parsed.status;
    const ExporterOptions &options = *parsed.options;
    CommonOptions common;
    common.program = "tarnwick-exporter";
    Session session(common);
    const std::optional<std::vector<WatchedPrinter>> printers = watchedPrinters(session, options);
    if (!printers)
        return kBadUsage;

    const ListenAddress listen = *parseListenAddress(options.listen);
    std::optional<prometheus::Exposer> exposer;
    try {
        // Scrapes one at a time: each makes every sample anew, tens of megabytes for thousands
        // of printers, in tens of milliseconds.
        exposer.emplace(civetAddress(listen), 1);
    } catch (const std::exception &) {
        session.complain("cannot listen on " + options.listen +
                         ": the port is taken, or the address is not this machine's");
        return kFailed;
    }
    const double intervalSeconds = std::chrono::duration<double>(options.interval).count();
    auto metrics = std::make_shared<FleetMetrics>(*printers, intervalSeconds);
    exposer->RegisterCollectable(metrics);
    const std::vector<int> ports = exposer->GetListeningPorts();
    session.complain("watching " + std::to_string(printers->size()) + " printer" +
                     (printers->size() == 1 ? "" : "s") + " every " +
                     shownSeconds(intervalSeconds) + " s; metrics at http://" +
                     civetAddress({listen.host, ports.empty() ? listen.port : ports.front()}) +
                     "/metrics");

    stop.start();
    for (;;) {
        const Clock::time_point started = Clock::now();
        const std::optional<std::vector<Reading>> readings =
            pollFleet(session, *printers, options.fleet.jobs, stop.stopAsked());
        if (!readings)
            break;
        const Clock::time_point finished = Clock::now();
        const PollSummary poll{std::chrono::duration<double>(finished - started).count(),
                               std::chrono::system_clock::now(),
                               finished - started > options.interval};
        metrics->record(*readings, poll);
        // An overrun delays the next poll rather than overlapping it.
        if (!stop.waitUntil(std::max(started + options.interval, finished)))
            break;
    }
    return kSuccess;
}
