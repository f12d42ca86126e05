// A watched fleet's metrics, after Prometheus's naming: what each printer's last read found,
// what its reads have cost and how they failed, how it stands against its profile, and the
// polls themselves.
#pragma once

#include "Poll.h"
#include "WatchedFleet.h"

#include <prometheus/collectable.h>
#include <prometheus/metric_family.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

struct PollSummary {
    double seconds = 0;
    std::chrono::system_clock::time_point finishedAt;
    bool overran = false; // it took longer than the interval
};

// What /metrics serves. A poll's readings are taken in whole, so that a scrape never waits on a
// printer and never sees half a poll; the samples are made at each scrape from what the polls
// left, which is far smaller than the samples themselves.
class FleetMetrics : public prometheus::Collectable {
  public:
    FleetMetrics(const std::vector<WatchedPrinter> &printers, double intervalSeconds);

    // Readings in the printers' order.
    void record(const std::vector<Reading> &readings, const PollSummary &poll);
    std::vector<prometheus::MetricFamily> Collect() const override;

  private:
    // The kinds a read can fail by.
    static constexpr std::size_t kReadFailureKinds = 4;

    struct History {
        std::optional<Reading> last;
        std::optional<std::chrono::system_clock::time_point> lastSuccess;
        std::optional<ReportedIdentity> identity; // of the last read that succeeded
        std::array<uint64_t, kReadFailureKinds> failures{};
    };

    void addPrinterFamilies(std::vector<prometheus::MetricFamily> &families) const;
    void addSettingFamilies(std::vector<prometheus::MetricFamily> &families) const;
    void addProfileFamilies(std::vector<prometheus::MetricFamily> &families) const;
    void addPollFamilies(std::vector<prometheus::MetricFamily> &families) const;

    mutable std::mutex m_mutex;
    const std::vector<WatchedPrinter> &m_printers;
    const double m_intervalSeconds;
    std::vector<History> m_histories;
    std::optional<PollSummary> m_lastPoll;
    uint64_t m_polls = 0;
    uint64_t m_overruns = 0;
};
