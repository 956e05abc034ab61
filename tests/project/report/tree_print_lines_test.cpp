/*
 * Tests TreePrintLines, which prints every row of a tree, expanded or not, with each level
 * indented by the given step and the chosen columns aligned across rows. Columns and levels can be
 * picked by index. Helpers give captions for the columns and levels to choose from, and turn ticks
 * into a choice that falls back to the first column and the first level when nothing is ticked.
 */
#include "project/report/tree_print_lines.h"

#include <gtest/gtest.h>

#include "project/report/tree_list.h"

namespace qv {
namespace {

TEST(TreePrintLines, EveryRowIndentedByLevelInAlignedColumns) {
    TTreeList tree;
    tree.SetColumns({"Name", "Value", "hidden"});
    // The invisible column's "x" is never printed.
    tree.Columns[2].Visible = false;
    TTreeRow& top = tree.AddRow({"Mean", "5", "x"});
    top.AddChild({"Lower", "4"});  // printed although collapsed
    tree.AddRow({"N", "12"});

    // The first column is as wide as its widest entry with its indent ("  Lower", 7), plus one
    // space. The indent then moves the whole child row, so "4" starts at 10 while the top rows'
    // values start at 8.
    const std::vector<std::string> two = TreePrintLines(tree, 2);
    EXPECT_EQ(two, (std::vector<std::string>{"Name    Value",  //
                                             "Mean    5",      //
                                             "  Lower   4",    //
                                             "N       12"}));
    const std::vector<std::string> none = TreePrintLines(tree, 0);
    // With no indent the first column is "Lower" (5) plus one space.
    EXPECT_EQ(none[2], "Lower 4");
}

TEST(TreePrintLines, ChosenColumnsAndLevelsIndentOnlyWithSeveralLevels) {
    TTreeList tree;
    tree.SetColumns({"Name", "", "Value"});
    TTreeRow& top = tree.AddRow({"Mean", "a", "5"});
    top.AddChild({"Lower", "b", "4"}).AddChild({"Deep", "c", "3"});

    // Columns 0 and 2 and levels 0 and 1 are chosen, so "Deep" and the middle column are left out.
    // The indent of 3 gives a first column of 3 + 5 + 1 = 9, and "4" starts at 3 + 9 = 12.
    EXPECT_EQ(TreePrintLines(tree, 3, {{0, 2}, {0, 1}}),
              (std::vector<std::string>{"Name     Value",  //
                                        "Mean     5",      //
                                        "   Lower    4"}));
    // Only column 2 and level 1 are chosen, leaving the header and Lower's value.
    EXPECT_EQ(TreePrintLines(tree, 3, {{2}, {1}}), (std::vector<std::string>{"Value", "4"}))
        << "one level: no indentation";

    std::vector<std::string> columns;
    for (const TTreePrintColumnItem& item : TreePrintColumnItems(tree))
        columns.push_back(item.Caption);
    // A column with an empty caption is named by its index.
    EXPECT_EQ(columns,
              (std::vector<std::string>{"Column \"Name\"", "Column 1", "Column \"Value\""}));
    EXPECT_EQ(TreePrintLevelItems(tree),
              (std::vector<std::string>{"Level 1", "Level 2", "Level 3"}));

    // With nothing ticked, the first column and the first level are chosen.
    const TTreePrintChoice none = TreePrintChoiceFromTicks(tree, {false, false, false}, {});
    EXPECT_EQ(none.Columns, std::vector<int>{0});
    EXPECT_EQ(none.Levels, std::vector<int>{0});
    // Ticked boxes give their own indices, and unticked ones are dropped.
    const TTreePrintChoice some =
        TreePrintChoiceFromTicks(tree, {false, true, true}, {false, true, true});
    EXPECT_EQ(some.Columns, (std::vector<int>{1, 2}));
    EXPECT_EQ(some.Levels, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace qv
