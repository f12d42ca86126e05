// What /metrics serves: the metrics as the last poll left them, swapped whole, so that a scrape
// never waits on a printer and never sees half a poll.
#pragma once

#include <prometheus/collectable.h>
#include <prometheus/metric_family.h>

#include <memory>
#include <mutex>
#include <vector>

class PublishedMetrics : public prometheus::Collectable {
  public:
    void publish(std::vector<prometheus::MetricFamily> families) {
        auto published =
            std::make_shared<const std::vector<prometheus::MetricFamily>>(std::move(families));
        std::lock_guard lock(m_mutex);
        m_families = std::move(published);
    }

    std::vector<prometheus::MetricFamily> Collect() const override {
        std::shared_ptr<const std::vector<prometheus::MetricFamily>> families;
        {
            std::lock_guard lock(m_mutex);
            families = m_families;
        }
        return families ? *families : std::vector<prometheus::MetricFamily>{};
    }

  private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const std::vector<prometheus::MetricFamily>> m_families;
};
