/*
 * Checks CellLess as a comparator for stable_sort: numbers in any notation sort by value first,
 * texts follow ("<null>" before "Accepted." before "Best"), and empty cells go last. Equal values
 * written differently do not compare as less.
 */
#include "project/view_models/cell_order.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(CellOrder, NumbersByValueThenTextsThenEmptyCells) {
    std::vector<std::string> cells = {"",       "Best", "10.5", "<null>",   "-2",
                                      "2.5E-3", "9",    "",     "Accepted."};
    std::stable_sort(cells.begin(), cells.end(), CellLess);
    EXPECT_EQ(cells, (std::vector<std::string>{"-2", "2.5E-3", "9", "10.5", "<null>", "Accepted.",
                                               "Best", "", ""}));
    EXPECT_FALSE(CellLess("", ""));
    EXPECT_FALSE(CellLess("3", "3.0")) << "equal numbers are not ordered";
}

}  // namespace
}  // namespace qv
