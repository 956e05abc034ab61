/*
 * Tests the helpers that turn selected tree-list rows into clipboard text and into simple
 * statistics over one column. A selection is a list of row pointers, built directly or collected
 * by SelectedRows from a tree in display order. The copy helpers write cells joined by TAB and
 * rows joined by CR, and CutSelectedRows copies and then blanks the cells. ComputeSelected parses
 * the cell of one column in each row as a number and returns Ok with a message and a formatted
 * value, or an error.
 */
#include "project/view_models/tree_selection.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Rows of cell texts at the top level, every one selected.
struct TRows {
    TTreeList tree;
    std::vector<TTreeRow*> rows;

    // The captions C0, C1, … only set the column count, which can exceed the cells a row holds.
    TRows(std::vector<std::vector<std::string>> cells, size_t columns = 2) {
        std::vector<std::string> captions;
        for (size_t c = 0; c < columns; ++c) captions.push_back("C" + std::to_string(c));
        tree.SetColumns(captions);
        // Cells are moved into the tree, and the helper keeps pointers to the tree's rows to build
        // the selection.
        for (auto& r : cells) rows.push_back(&tree.AddRow(std::move(r)));
    }
    TTreeRowSelection Selection() const { return {rows.begin(), rows.end()}; }
};

TEST(TreeSelection, CopiedRowsJoinCellsByTabAndRowsByCarriageReturn) {
    struct TCase {
        std::vector<std::vector<std::string>> cells;
        std::string expected;
    };
    // The whole text is trimmed at both ends but not inside: " a " and "b " give "a \tb". No rows
    // give an empty string.
    const std::vector<TCase> cases = {
        {{{"1", "2"}, {"3", "4"}}, "1\t2\r3\t4"},
        {{{"1", ""}, {"3", "4"}}, "1\r3\t4"},  // a trailing empty cell loses its TAB
        {{{"", "2"}, {"3", "4"}}, "2\r3\t4"},  // the first row is trimmed at its start
        {{{"1", "2"}, {"", ""}, {"3", "4"}}, "1\t2\r3\t4"},  // an empty row leaves no line
        {{{" a ", "b "}}, "a \tb"},
        {{{"1"}}, "1"},  // a row with fewer cells than columns
        {{}, ""},
    };
    for (const TCase& c : cases) {
        const TRows rows(c.cells);
        EXPECT_EQ(CopySelectedRows(rows.Selection(), 2), c.expected);
    }
}

TEST(TreeSelection, SelectedRowsFollowTheDisplayOrderAndSkipCollapsedChildren) {
    TTreeList tree;
    tree.SetColumns({"Name", "Value"});
    TTreeRow& group = tree.AddRow({"g"});
    group.Expanded = true;
    group.AddChild({"a", "1"});
    TTreeRow& closed = group.AddChild({"b", "2"});
    closed.AddChild({"hidden", "3"});
    tree.AddRow({"c", "4"});
    // SelectedRows offers each visible row to the predicate in display order. The group g has one
    // value and is left out, and the collapsed b's child is never reached.
    const TTreeRowSelection rows =
        SelectedRows(tree, [](const TTreeRow& row) { return row.Values.size() > 1; });
    EXPECT_EQ(CopySelectedRows(rows, 2), "a\t1\rb\t2\rc\t4");
    EXPECT_EQ(CopySelectedInColumn(rows, 1), "1\r2\r4");
    // CopyColumn takes every visible row whatever is selected, so g appears here.
    EXPECT_EQ(CopyColumn(tree, 0), "g\ra\rb\rc");
    EXPECT_EQ(CopyColumn(tree, 1), "1\r2\r4") << "the group's empty cell is trimmed from the start";
    closed.Values[1].clear();
    EXPECT_EQ(CopyColumn(tree, 1), "1\r\r4") << "an empty cell inside keeps its line";
    // A column beyond every row's cells gives an empty text.
    EXPECT_EQ(CopyColumn(tree, 7), "");
}

TEST(TreeSelection, CutCopiesThenEmptiesTheCells) {
    TRows rows({{"1", "2"}, {"3", "4"}, {"5", "6"}});
    // Only rows 0 and 2 are cut. Their cells are blanked, not removed, so each keeps two empty
    // values.
    const std::string text = CutSelectedRows({rows.rows[0], rows.rows[2]}, 2);
    EXPECT_EQ(text, "1\t2\r5\t6");
    EXPECT_EQ(rows.rows[0]->Values, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(rows.rows[1]->Values, (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(rows.rows[2]->Values, (std::vector<std::string>{"", ""}));
}

TEST(TreeSelection, ComputesOverTheColumnOfTheSelectedRows) {
    // Values worked by hand: 1, 2.5, 4 → sum 7.5, mean 2.5, variance (2.25+0+2.25)/3 = 1.5.
    const TRows rows({{"a", "1"}, {"b", "2,5"}, {"c", "4"}});
    const TValueFormat format;  // 4 decimals
    struct TCase {
        TSelectedComputation mode;
        std::string message, value;
    };
    // The standard deviation is the root of the variance that divides by the count: sqrt(1.5) ≈
    // 1.2247.
    const std::vector<TCase> cases = {
        {TSelectedComputation::Count, "Count of selected rows = ", "3"},
        {TSelectedComputation::Sum, "Sum of selected rows = ", "7.5000"},
        {TSelectedComputation::Average, "Average of selected rows = ", "2.5000"},
        {TSelectedComputation::Variance, "Variance of selected rows = ", "1.5000"},
        {TSelectedComputation::StandardDeviation,
         "Standard deviation of selected rows = ", "1.2247"},
    };
    for (const TCase& c : cases) {
        const TSelectedResult result = ComputeSelected(rows.Selection(), 1, c.mode, format);
        EXPECT_TRUE(result.Ok) << c.message;
        EXPECT_EQ(result.Message, c.message);
        EXPECT_EQ(result.Value, c.value);
    }
    // A format built from {2, "-"} prints the same sum with two decimals, as 7.50.
    EXPECT_EQ(ComputeSelected(rows.Selection(), 1, TSelectedComputation::Sum, {2, "-"}).Value,
              "7.50");
}

TEST(TreeSelection, TextThatIsNoNumberStopsTheComputation) {
    // Letters, an empty cell, a row with no cell in column 1 and a thousands separator all fail.
    // Even Count fails, so every cell is parsed whatever the mode.
    const std::vector<std::vector<std::vector<std::string>>> cases = {
        {{"a", "1"}, {"b", "abc"}, {"c", "4"}},
        {{"a", "1"}, {"b", ""}},
        {{"a", "1"}, {"b"}},
        {{"a", "1,000.5"}},
    };
    for (const auto& cells : cases) {
        const TRows rows(cells);
        for (TSelectedComputation mode : {TSelectedComputation::Count, TSelectedComputation::Sum,
                                          TSelectedComputation::StandardDeviation}) {
            const TSelectedResult result = ComputeSelected(rows.Selection(), 1, mode, {});
            EXPECT_FALSE(result.Ok);
            EXPECT_EQ(result.Error, "In list is not selected number value.");
        }
    }
}

// With no rows, Count and Sum still succeed with 0 and 0.0000 in the default four decimals, but
// the modes that divide by the count fail.
TEST(TreeSelection, NoSelectedRowCountsZeroButHasNoMean) {
    const TTreeRowSelection none;
    EXPECT_EQ(ComputeSelected(none, 1, TSelectedComputation::Count, {}).Value, "0");
    EXPECT_EQ(ComputeSelected(none, 1, TSelectedComputation::Sum, {}).Value, "0.0000");
    for (TSelectedComputation mode : {TSelectedComputation::Average, TSelectedComputation::Variance,
                                      TSelectedComputation::StandardDeviation})
        EXPECT_FALSE(ComputeSelected(none, 1, mode, {}).Ok);
}

}  // namespace
}  // namespace qv
