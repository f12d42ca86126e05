// Names each parameterised case after its table row, so a failure reads as the case it shows.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct RowName {
    template <class Row> std::string operator()(const testing::TestParamInfo<Row> &info) const {
        return info.param.name;
    }
};
