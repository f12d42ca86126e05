// Prometheus's text format read back into samples, so that tests look values up by name and
// labels rather than comparing text.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace exporter_test {

struct Sample {
    std::string name;
    std::map<std::string, std::string> labels;
    double value = 0;
};

// Comment lines are left out; a line that is no sample ends the reading with what came before.
std::vector<Sample> parseMetrics(const std::string &text);

// The samples of that name whose labels include those given.
std::vector<Sample> samplesOf(const std::vector<Sample> &samples, const std::string &name,
                              const std::map<std::string, std::string> &labels = {});
// The value of the one such sample; nothing when there is none or several.
std::optional<double> valueOf(const std::vector<Sample> &samples, const std::string &name,
                              const std::map<std::string, std::string> &labels = {});

} // namespace exporter_test
