/*
 * Tests ValueTableTree, which copies a value table's columns, their visibility included, and its
 * rows into a flat tree list with one top-level row per table row; a hidden cell stays in the row
 * values but is left out of PlainText.
 */
#include "project/view_models/value_table_tree.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ValueTableTree, RowsAndColumnsWithTheForecastColumnHidden) {
    TValueTable table;
    table.Columns = {{"x"}, {"y"}, {"forecast", false}};
    table.Rows = {{"1", "5.0", ""}, {"2", "6.5", "yes"}};
    table.ForecastRows = {false, true};
    const TTreeList tree = ValueTableTree(table);
    ASSERT_EQ(tree.Columns.size(), 3u);
    EXPECT_FALSE(tree.Columns[2].Visible);
    ASSERT_EQ(tree.TopLevelCount(), 2);
    EXPECT_EQ(tree.Rows()[1]->Values, (std::vector<std::string>{"2", "6.5", "yes"}));
    // What the exports write leaves the hidden column out.
    EXPECT_EQ(tree.PlainText().find("yes"), std::string::npos);
    EXPECT_NE(tree.PlainText().find("6.5"), std::string::npos);
}

}  // namespace
}  // namespace qv
