#include "commands/ClosestName.h"

#include <algorithm>

namespace {

// Edits that turn one word into the other, a swap of neighbours counting as one.
std::size_t editDistance(const std::string &a, const std::string &b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

std::string theOnly(const std::vector<std::string> &fits) {
    return fits.size() == 1 ? fits.front() : std::string();
}

} // namespace

std::string closestName(const std::string &typed, const std::vector<std::string> &names) {
    if (typed.empty())
        return {};
    std::size_t fewest = typed.size() < 6 ? 1 : 2;
    std::vector<std::string> nearest;
    std::vector<std::string> begun;
    for (const std::string &name : names) {
        const std::size_t edits = editDistance(typed, name);
        if (edits < fewest)
            nearest.clear();
        if (edits <= fewest) {
            fewest = edits;
            nearest.push_back(name);
        }
        if (typed.size() >= 2 && name.starts_with(typed))
            begun.push_back(name);
    }
    return nearest.empty() ? theOnly(begun) : theOnly(nearest);
}
