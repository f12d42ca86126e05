#include "Poll.h"

#include "fleet/Session.h"
#include "link/PrinterLink.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

Reading readPrinter(Session &session, const PrinterName &name) {
    const auto started = std::chrono::steady_clock::now();
    Reading reading;
    Problem problem;
    // A printer that is down is a metric, not a line in the journal every interval.
    if (std::unique_ptr<PrinterLink> link =
            PrinterLink::open(name, nullptr, problem.message, PrinterLink::Reports::Quiet)) {
        reading.configuration = session.readConfiguration(*link, name, problem);
        link->close();
    }
    reading.failure = problem.kind;
    reading.finishedAt = std::chrono::system_clock::now();
    reading.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return reading;
}

} // namespace

std::optional<std::vector<Reading>> pollFleet(Session &session,
                                              const std::vector<WatchedPrinter> &printers, int jobs,
                                              const std::atomic<bool> &stop) {
    std::vector<Reading> readings(printers.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < printers.size() && !stop; i = next++)
            readings[i] = readPrinter(session, printers[i].name);
    };
    const std::size_t workers = std::min(printers.size(), static_cast<std::size_t>(jobs));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < workers; ++i)
        threads.emplace_back(work);
    for (std::thread &thread : threads)
        thread.join();
    if (stop)
        return std::nullopt;
    return readings;
}
