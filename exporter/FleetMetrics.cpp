#include "FleetMetrics.h"

#include "configuration/Configuration.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

using prometheus::ClientMetric;
using prometheus::MetricFamily;
using prometheus::MetricType;

namespace {

constexpr ErrorKind kReadFailures[] = {ErrorKind::Unreachable, ErrorKind::NoAnswer,
                                       ErrorKind::IncompleteAnswer, ErrorKind::WriteFailed};

double unixSeconds(std::chrono::system_clock::time_point at) {
    return std::chrono::duration<double>(at.time_since_epoch()).count();
}

std::size_t failureIndex(ErrorKind kind) {
    for (std::size_t i = 0; i < std::size(kReadFailures); ++i)
        if (kReadFailures[i] == kind)
            return i;
    return 0;
}

ClientMetric sample(std::vector<ClientMetric::Label> labels, double value, MetricType type) {
    ClientMetric metric;
    metric.label = std::move(labels);
    (type == MetricType::Counter ? metric.counter.value : metric.gauge.value) = value;
    return metric;
}

MetricFamily family(std::string name, std::string help, MetricType type = MetricType::Gauge) {
    return {std::move(name), std::move(help), type, {}};
}

void add(std::vector<MetricFamily> &families, std::initializer_list<MetricFamily *> added) {
    for (MetricFamily *one : added)
        families.push_back(std::move(*one));
}

// "labelHeightMm" is label_height_mm.
std::string snakeCase(const std::string &name) {
    std::string snake;
    for (const char c : name) {
        if (std::isupper(static_cast<unsigned char>(c))) {
            snake += '_';
            snake += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            snake += c;
        }
    }
    return snake;
}

// A setting as a metric: its name in base units, and how the kept form becomes them (divided,
// so that 70 mm shows as 0.07 and not as 0.07000000000000001).
struct SettingMetric {
    std::string name;
    double factor;
    double divisor;
    std::string unitNote;

    double valueOf(int64_t kept) const { return static_cast<double>(kept) * factor / divisor; }
};

SettingMetric settingMetric(const FieldRule &rule) {
    std::string base = snakeCase(rule.name);
    // A gauge does not end in _count, which Prometheus keeps for histograms and summaries:
    // page_count is labels, copy_count copies.
    if (base.ends_with("_count"))
        base = rule.label;
    const double kept = rule.kind == FieldKind::Tenths ? 10 : 1;
    const std::string unit = rule.unit;
    if (unit == "mm")
        return {"tarnwick_printer_" + base.substr(0, base.size() - 3) + "_meters", 1, kept * 1000,
                " in metres"};
    if (unit == "in/s")
        return {"tarnwick_printer_" + base + "_meters_per_second", 0.0254, kept,
                " in metres per second"};
    return {"tarnwick_printer_" + base, 1, kept, ""};
}

} // namespace

FleetMetrics::FleetMetrics(const std::vector<WatchedPrinter> &printers, double intervalSeconds)
    : m_printers(printers), m_intervalSeconds(intervalSeconds), m_histories(printers.size()) {}

void FleetMetrics::record(const std::vector<Reading> &readings, const PollSummary &poll) {
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < readings.size() && i < m_histories.size(); ++i) {
        History &history = m_histories[i];
        const Reading &reading = readings[i];
        if (reading.configuration) {
            history.lastSuccess = reading.finishedAt;
            history.identity = reading.configuration->identity;
        } else {
            ++history.failures[failureIndex(reading.failure)];
        }
        history.last = reading;
    }
    m_lastPoll = poll;
    ++m_polls;
    m_overruns += poll.overran ? 1 : 0;
}

std::vector<MetricFamily> FleetMetrics::Collect() const {
    std::lock_guard lock(m_mutex);
    std::vector<MetricFamily> families;
    addPrinterFamilies(families);
    addSettingFamilies(families);
    addProfileFamilies(families);
    addPollFamilies(families);
    return families;
}

void FleetMetrics::addPrinterFamilies(std::vector<MetricFamily> &families) const {
    MetricFamily up = family("tarnwick_printer_up",
                             "1 when the printer's last read gave its configuration, else 0");
    MetricFamily duration =
        family("tarnwick_printer_read_duration_seconds",
               "How long the printer's last read took, from the connect to the answer");
    MetricFamily lastSuccess =
        family("tarnwick_printer_last_success_timestamp_seconds",
               "When a read of the printer last succeeded, in seconds since the Unix epoch");
    MetricFamily failures =
        family("tarnwick_printer_read_failures_total",
               "Reads of the printer that failed, by the kind of failure", MetricType::Counter);
    MetricFamily info = family("tarnwick_printer_info",
                               "What the printer said of itself when a read last succeeded");
    for (std::size_t i = 0; i < m_printers.size(); ++i) {
        const History &history = m_histories[i];
        if (!history.last)
            continue;
        const std::string &printer = m_printers[i].name.text;
        up.metric.push_back(
            sample({{"printer", printer}}, history.last->configuration ? 1 : 0, up.type));
        duration.metric.push_back(
            sample({{"printer", printer}}, history.last->seconds, duration.type));
        if (history.lastSuccess)
            lastSuccess.metric.push_back(sample(
                {{"printer", printer}}, unixSeconds(*history.lastSuccess), lastSuccess.type));
        for (std::size_t kind = 0; kind < kReadFailureKinds; ++kind)
            failures.metric.push_back(
                sample({{"printer", printer}, {"kind", errorKindName(kReadFailures[kind])}},
                       static_cast<double>(history.failures[kind]), failures.type));
        if (const std::optional<ReportedIdentity> &identity = history.identity)
            info.metric.push_back(
                sample({{"printer", printer},
                        {"model", identity->model},
                        {"serial", identity->serial},
                        {"description", identity->description},
                        {"resolution_dpi", std::to_string(identity->resolutionDpi)},
                        {"address", identity->address}},
                       1, info.type));
    }
    add(families, {&up, &duration, &lastSuccess, &failures, &info});
}

void FleetMetrics::addSettingFamilies(std::vector<MetricFamily> &families) const {
    for (const FieldRule &rule : fieldRules()) {
        const SettingMetric metric = settingMetric(rule);
        const bool stateSet = rule.kind == FieldKind::Choice;
        MetricFamily setting =
            family(metric.name, "The printer's " + std::string(rule.label) + metric.unitNote +
                                    (stateSet ? ", 1 for the one it holds" : "") +
                                    ", as its last read gave it");
        for (std::size_t i = 0; i < m_printers.size(); ++i) {
            const History &history = m_histories[i];
            if (!history.last || !history.last->configuration)
                continue;
            const std::optional<int64_t> value = (*history.last->configuration)[rule.field];
            if (!value)
                continue;
            const std::string &printer = m_printers[i].name.text;
            if (!stateSet) {
                setting.metric.push_back(
                    sample({{"printer", printer}}, metric.valueOf(*value), setting.type));
                continue;
            }
            const std::string state = snakeCase(rule.name);
            for (std::size_t choice = 0; choice < rule.choices.size(); ++choice)
                setting.metric.push_back(
                    sample({{"printer", printer}, {state, rule.choices[choice]}},
                           static_cast<int64_t>(choice) == *value ? 1 : 0, setting.type));
        }
        families.push_back(std::move(setting));
    }
}

void FleetMetrics::addProfileFamilies(std::vector<MetricFamily> &families) const {
    MetricFamily differs = family(
        "tarnwick_printer_profile_field_differs",
        "1 when the printer's field differs from its profile, 0 when it holds the profile's value");
    MetricFamily count = family("tarnwick_printer_profile_differing_fields",
                                "How many of the printer's fields differ from its profile");
    for (std::size_t i = 0; i < m_printers.size(); ++i) {
        const History &history = m_histories[i];
        const Profile *profile = m_printers[i].profile.get();
        if (!profile || !history.last || !history.last->configuration)
            continue;
        const Configuration &printer = *history.last->configuration;
        const std::vector<FieldDifference> found = differences(profile->configuration, printer);
        const std::string &name = m_printers[i].name.text;
        for (const FieldRule &rule : fieldRules()) {
            if (!profile->configuration[rule.field] || !printer[rule.field])
                continue;
            const bool differing =
                std::any_of(found.begin(), found.end(),
                            [&](const FieldDifference &one) { return one.field == rule.field; });
            differs.metric.push_back(
                sample({{"printer", name}, {"field", rule.name}}, differing ? 1 : 0, differs.type));
        }
        count.metric.push_back(
            sample({{"printer", name}}, static_cast<double>(found.size()), count.type));
    }
    add(families, {&differs, &count});
}

void FleetMetrics::addPollFamilies(std::vector<MetricFamily> &families) const {
    const auto one = [&](std::string name, std::string help, double value,
                         MetricType type = MetricType::Gauge) {
        MetricFamily single = family(std::move(name), std::move(help), type);
        single.metric.push_back(sample({}, value, type));
        families.push_back(std::move(single));
    };
    one("tarnwick_exporter_poll_interval_seconds",
        "The time from the start of one poll to the next", m_intervalSeconds);
    one("tarnwick_exporter_polls_total", "Polls finished", static_cast<double>(m_polls),
        MetricType::Counter);
    one("tarnwick_exporter_poll_overruns_total", "Polls that took longer than the interval",
        static_cast<double>(m_overruns), MetricType::Counter);
    one("tarnwick_exporter_poll_printers", "Printers read in the last poll",
        m_lastPoll ? static_cast<double>(m_printers.size()) : 0);
    if (!m_lastPoll)
        return;
    one("tarnwick_exporter_poll_duration_seconds", "How long the last poll took",
        m_lastPoll->seconds);
    one("tarnwick_exporter_last_poll_timestamp_seconds",
        "When the last poll finished, in seconds since the Unix epoch",
        unixSeconds(m_lastPoll->finishedAt));
}
