// Names each parameterised case after its table row, so a failure reads as the case it shows.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

struct RowName {
    template <class Row> std::string operator()(const testing::TestParamInfo<Row> &info) const {
        return info.param.name;
    }
};

// In the test file's own unnamed namespace, where its rows live: a failing row prints as its
// name rather than as a dump of its bytes.
namespace {
template <class Row>
    requires requires(const Row &row) { std::string_view(row.name); }
void PrintTo(const Row &row, std::ostream *out) {
    *out << row.name;
}
} // namespace
