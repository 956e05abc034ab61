#include "project/report/tree_print_lines.h"

#include <gtest/gtest.h>

#include "project/report/tree_list.h"

namespace qv {
namespace {

TEST(TreePrintLines, EveryRowIndentedByLevelInAlignedColumns) {
    TTreeList tree;
    tree.SetColumns({"Name", "Value", "hidden"});
    tree.Columns[2].Visible = false;
    TTreeRow& top = tree.AddRow({"Mean", "5", "x"});
    top.AddChild({"Lower", "4"});  // printed although collapsed
    tree.AddRow({"N", "12"});

    const std::vector<std::string> two = TreePrintLines(tree, 2);
    EXPECT_EQ(two, (std::vector<std::string>{"Name    Value",  //
                                             "Mean    5",      //
                                             "  Lower   4",    //
                                             "N       12"}));
    const std::vector<std::string> none = TreePrintLines(tree, 0);
    EXPECT_EQ(none[2], "Lower 4");
}

}  // namespace
}  // namespace qv
