/*
 * Tests the tree list. VisitRows walks the top rows and the children of expanded rows only,
 * passing each row's depth, and MaxVisitedLevel gives the deepest depth reached, or -1 for an
 * empty tree. ExpandAll opens the collapsed rows, and PlainText aligns the visible columns and
 * indents the children.
 */
#include "project/report/tree_list.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// a (expanded) { a1, a2 (collapsed) { hidden } }, b
TTreeList SampleTree() {
    TTreeList tree;
    tree.SetColumns({"Name", "Value"});
    TTreeRow& a = tree.AddRow({"a", "1"});
    a.Expanded = true;
    a.AddChild({"a1", "2.5"});
    TTreeRow& a2 = a.AddChild({"a2"});
    a2.AddChild({"hidden", "9"});
    tree.AddRow({"b", "3"});
    return tree;
}

TEST(TreeList, VisitsExpandedRowsInDisplayOrderWithTheirLevels) {
    const TTreeList tree = SampleTree();
    std::string seen;
    tree.VisitRows([&](const TTreeRow& row, int level) {
        seen += row.Values[0] + ":" + std::to_string(level) + " ";
        return true;
    });
    EXPECT_EQ(seen, "a:0 a1:1 a2:1 b:0 ");
    // a2 is collapsed, so "hidden" at level 2 is never visited and the deepest level is 1.
    EXPECT_EQ(tree.MaxVisitedLevel(), 1);
    EXPECT_EQ(tree.TopLevelCount(), 2);
    EXPECT_EQ(TTreeList().MaxVisitedLevel(), -1);
}

TEST(TreeList, ExpandAllOpensEveryLevel) {
    TTreeList tree = SampleTree();
    tree.ExpandAll();
    // With a2 opened, "hidden" is reached at level 2.
    EXPECT_EQ(tree.MaxVisitedLevel(), 2);
}

TEST(TreeList, PlainTextAlignsVisibleColumnsAndIndentsChildren) {
    TTreeList tree = SampleTree();
    tree.Columns.push_back({"Hidden number", false});
    // The invisible third column gets a value for row a, and that value must not reach the text.
    tree.Rows()[0]->SetValue(2, "0.123");
    // Two spaces follow the widest first entry ("Name" and "  a1" are both four wide), and a row
    // without a value ends with no padding.
    EXPECT_EQ(tree.PlainText(),
              "Name  Value\n"
              "a     1\n"
              "  a1  2.5\n"
              "  a2\n"
              "b     3\n");
}

}  // namespace
}  // namespace qv
