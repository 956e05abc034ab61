/*
 * Checks FirstRowHoldsTitles, which answers true, false or nothing (nullopt) on whether the first
 * row of a table holds titles.
 */
#include "project/import/title_row.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using TRows = std::vector<std::vector<std::string>>;

TEST(TitleRow, TextAboveNumbersMakesTitles) {
    struct Case {
        const char* name;
        TRows rows;
        std::optional<bool> titles;
    };
    // By these cases, one text above a column of numbers gives true. A first row of numbers, or
    // one with empty cells over numbers, gives false. Texts over texts, over empty cells or over a
    // text column leave it open.
    const std::vector<Case> cases = {
        {"titles above numbers", {{"year", "flow"}, {"1990", "1,5"}, {"1991", "2"}}, true},
        {"one title above numbers is enough",
         {{"1", "name", "x"}, {"2", "a", "3"}, {"3", "b", "4"}},
         true},
        {"numbers in the first row", {{"1990", "1.5"}, {"1991", "2"}}, false},
        {"empty cells in the first row", {{"", "1.5"}, {"1991", "2"}}, false},
        {"texts over texts cannot tell", {{"a", "b"}, {"c", "d"}}, std::nullopt},
        {"a text over an empty column cannot tell", {{"a", "1"}, {"", "2"}}, std::nullopt},
        {"a text above a text column", {{"name", "2"}, {"x", "3"}}, std::nullopt},
        {"a single row cannot tell", {{"a", "b"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstRowHoldsTitles(c.rows), c.titles);
    }
}

}  // namespace
}  // namespace qv
