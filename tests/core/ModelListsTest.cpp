/*
 * Checks the lists of printer models and the lookup that turns a model name into a resolution. One
 * test pins the size and settings of each list, another sends every listed name through the lookup
 * and expects its own list back, and table rows cover partial, shared and unknown names. The lists
 * are semicolon-separated texts, which a small helper here cuts into names.
 */
#include "ModelLists.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Keeps empty entries, so "a;;b" gives "a", "" and "b". The views point into the list's text and
// must not outlive it.
std::vector<std::string_view> namesOf(std::string_view list) {
    std::vector<std::string_view> names;
    for (std::size_t start = 0;;) {
        std::size_t end = list.find(';', start);
        // For the last name end is npos; the count is then huge and substr clips it to the end of
        // the text.
        names.push_back(list.substr(start, end - start));
        if (end == std::string_view::npos)
            return names;
        start = end + 1;
    }
}

TEST(ModelListsTest, ListsHaveTheirShape) {
    struct Shape {
        std::size_t names;
        std::size_t characters;
        long emptyEntries;
        int dpiItem;
        int32_t dotsPerMm;
    };
    // One row per list, in the order of ModelLists(). The loop runs over the lists and indexes
    // this array, so adding a list requires adding a row.
    const Shape shapes[] = {
        {34, 299, 0, 0, 8}, {34, 300, 0, 1, 12}, {36, 309, 0, 2, 24}, {30, 252, 1, 1, 12}};
    for (std::size_t i = 0; i < ModelLists().size(); ++i) {
        SCOPED_TRACE("list " + std::to_string(i + 1));
        const ModelList &list = ModelLists()[i];
        const std::vector<std::string_view> names = namesOf(list.names);
        EXPECT_EQ(names.size(), shapes[i].names);
        EXPECT_EQ(list.names.size(), shapes[i].characters);
        EXPECT_EQ(std::count(names.begin(), names.end(), ""), shapes[i].emptyEntries);
        EXPECT_NE(list.names.front(), ';');
        EXPECT_NE(list.names.back(), ';');
        EXPECT_EQ(list.dpiItem, shapes[i].dpiItem);
        EXPECT_EQ(list.dotsPerMm, shapes[i].dotsPerMm);
    }
}

// Matching is by substring, so a full name inside another list's text would give that
// printer the wrong resolution.
TEST(ModelListsTest, EveryNameFindsItsOwnList) {
    for (const ModelList &list : ModelLists()) {
        for (std::string_view name : namesOf(list.names)) {
            // The fourth list has an empty entry, and the lookup gives no match for an empty name.
            if (name.empty())
                continue;
            const std::optional<ModelList> match = LastMatchingModelList(std::string(name));
            ASSERT_TRUE(match.has_value()) << name;
            EXPECT_EQ(match->names, list.names) << name;
        }
    }
}

struct MatchRow {
    const char *name;
    std::string model;
    std::optional<int32_t> dotsPerMm; // nullopt: no list matches
    int dpiItem;
};

class LastMatchingModelListTest : public testing::TestWithParam<MatchRow> {};

TEST_P(LastMatchingModelListTest, PicksTheLastListHoldingTheName) {
    const MatchRow &row = GetParam();
    const std::optional<ModelList> match = LastMatchingModelList(row.model);
    // Asserting that both sides agree makes it valid to dereference row.dotsPerMm inside the if.
    ASSERT_EQ(match.has_value(), row.dotsPerMm.has_value());
    if (match) {
        EXPECT_EQ(match->dotsPerMm, *row.dotsPerMm);
        EXPECT_EQ(match->dpiItem, row.dpiItem);
    }
}

// "-404" occurs in the first and fourth lists, and the later one decides: 12, not 8. Separators
// belong to the searched text, so two neighbouring names joined by a semicolon match too.
INSTANTIATE_TEST_SUITE_P(Rows, LastMatchingModelListTest,
                         testing::Values(MatchRow{"Default200DpiModel", "TW-2408", 8, 0},
                                         MatchRow{"Default300DpiModel", "TW-3412", 12, 1},
                                         MatchRow{"Default600DpiModel", "TW-6024", 24, 2},
                                         MatchRow{"SecondSeries", "TWR-314", 12, 1},
                                         MatchRow{"InFirstAndFourthFourthWins", "-404", 12, 1},
                                         MatchRow{"PartOfANameMatches", "W-60", 24, 2},
                                         MatchRow{"SeparatorsAreText", "TW-2408;TW-2408N", 8, 0},
                                         MatchRow{"EmptyEntryOnlyInFourth", ";;", 12, 1},
                                         MatchRow{"CaseSensitive", "tw-2408", std::nullopt, 0},
                                         MatchRow{"Unknown", "TW-9999", std::nullopt, 0},
                                         MatchRow{"EmptyMatchesNone", "", std::nullopt, 0}),
                         RowName{});

} // namespace
