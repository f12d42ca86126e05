// The model names the printers report, by resolution. A model belongs to a list when its name
// occurs anywhere in the list's text, separators included.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ModelList {
    std::string_view names; // model names separated by ";"
    int dpiItem;            // item of the resolution box: 0 "200", 1 "300", 2 "600"
    int32_t dotsPerMm;
};

const std::array<ModelList, 4> &ModelLists();

// Checks the lists in order; the last one that matches wins. An empty name matches none.
std::optional<ModelList> LastMatchingModelList(const std::string &modelName);
