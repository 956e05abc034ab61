/*
 * Checks that LoadFromGrid takes the used area of a grid's captions and cells into a table, that
 * FillGrid writes a table into a grid leaving out rows of another length, and that such a grid
 * loads back to the same cells and titles.
 */
#include "project/import/table_grid.h"
#include "project/import/txt_rows_fixture.h"

namespace qv {
namespace {

using TxtRowsGrid = TTxtRowsTest;

TEST_F(TxtRowsGrid, LoadFromGridTakesTheUsedArea) {
    TTableGrid grid;
    for (const char* caption : {"X", "Y", "Z", "W"}) grid.AddColumn(caption, TTextAlignment::Left);
    // Column W and the last row hold only blanks, so the used area is 3 by 3; the " " row before a
    // filled row stays.
    grid.cells = {
        {"1", "5", "", ""}, {" ", "", "", ""}, {"3", "<NULL>", "a", ""}, {"", " ", "", ""}};
    TTxtRows rows(setup);
    rows.Titles = {"old"};
    rows.LoadFromGrid(grid);
    EXPECT_EQ(rows.Titles, (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(CellsOf(rows), (TCells{{"1", "5", ""}, {" ", "", ""}, {"3", "", "a"}}))
        << "a blank row in between is kept, the null text is emptied";
    EXPECT_EQ(TypesOf(rows), (std::vector<TColumnType>(3, TColumnType::NotSet)));
    EXPECT_EQ(rows.Rows[0].Text, "");

    TTableGrid empty;
    empty.AddColumn("A", TTextAlignment::Left);
    empty.AddRow();
    rows.LoadFromGrid(empty);
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_TRUE(rows.Titles.empty());
}

TEST_F(TxtRowsGrid, FillGridLeavesOutRowsOfAnotherLength) {
    TTxtRows rows = RowsOf(setup, {{"1", "2"}, {"3"}, {"5", "6"}});
    rows.Titles = {"Year"};
    // A ColumnAlignment of 2 gives every column Right, as checked below.
    setup.ColumnAlignment = 2;
    TTableGrid grid;
    grid.AddColumn("old", TTextAlignment::Left);
    grid.AddRow();
    // The row {"3"} differs in length from the others and is left out; the grid's old column and
    // row are replaced.
    rows.FillGrid(grid, setup);
    EXPECT_EQ(grid.captions, (std::vector<std::string>{"Year", ""}));
    EXPECT_EQ(grid.alignments, (std::vector<TTextAlignment>(2, TTextAlignment::Right)));
    EXPECT_EQ(grid.cells, (TCells{{"1", "2"}, {"5", "6"}}));
    EXPECT_EQ(grid.focused, 0);

    // Round trip: the grid back into a table gives the same cells and titles.
    TTxtRows back(setup);
    back.LoadFromGrid(grid);
    EXPECT_EQ(CellsOf(back), grid.cells);
    EXPECT_EQ(back.Titles, (std::vector<std::string>{"Year", ""}));

    TTxtRows none(setup);
    none.FillGrid(grid, setup);
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.RowCount(), 0);
}

}  // namespace
}  // namespace qv
