#include "MetricsText.h"

#include <sstream>

namespace exporter_test {
namespace {

// name{a="x",b="y\"z"} 1.5
std::optional<Sample> sampleOf(const std::string &line) {
    Sample sample;
    std::size_t at = line.find_first_of("{ ");
    if (at == std::string::npos)
        return std::nullopt;
    sample.name = line.substr(0, at);
    if (line[at] == '{') {
        ++at;
        while (at < line.size() && line[at] != '}') {
            const std::size_t equals = line.find("=\"", at);
            if (equals == std::string::npos)
                return std::nullopt;
            std::string value;
            std::size_t i = equals + 2;
            for (; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    ++i;
                    value += line[i] == 'n' ? '\n' : line[i];
                } else {
                    value += line[i];
                }
            }
            sample.labels[line.substr(at, equals - at)] = value;
            at = i + 1;
            if (at < line.size() && line[at] == ',')
                ++at;
        }
        ++at;
    }
    std::istringstream rest(line.substr(at));
    std::string number;
    rest >> number;
    try {
        sample.value = std::stod(number);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return sample;
}

} // namespace

std::vector<Sample> parseMetrics(const std::string &text) {
    std::vector<Sample> samples;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::optional<Sample> sample = sampleOf(line);
        if (!sample)
            break;
        samples.push_back(*sample);
    }
    return samples;
}

std::vector<Sample> samplesOf(const std::vector<Sample> &samples, const std::string &name,
                              const std::map<std::string, std::string> &labels) {
    std::vector<Sample> found;
    for (const Sample &sample : samples) {
        if (sample.name != name)
            continue;
        bool matches = true;
        for (const auto &[label, value] : labels) {
            const auto it = sample.labels.find(label);
            matches = matches && it != sample.labels.end() && it->second == value;
        }
        if (matches)
            found.push_back(sample);
    }
    return found;
}

std::optional<double> valueOf(const std::vector<Sample> &samples, const std::string &name,
                              const std::map<std::string, std::string> &labels) {
    const std::vector<Sample> found = samplesOf(samples, name, labels);
    if (found.size() != 1)
        return std::nullopt;
    return found.front().value;
}

} // namespace exporter_test
