/*
 * Tests copying table rows into a data grid and back, using a grid held in memory that records
 * captions, alignments, cells and the focused row. LoadFromGrid is expected to keep only the used
 * area, empty the null text and replace earlier titles and rows. FillGrid is expected to rebuild
 * the grid's columns and rows, drop rows whose length differs from the others, and focus the first
 * row. A filled grid read back gives the same cells and titles.
 */
#include "project/data_grid.h"

#include "txt_rows_fixture.h"

namespace qv {
namespace {

// A grid kept in memory.
class TTableGrid : public IDataGrid {
  public:
    // Rows are vectors of strings indexed by row and then column; the vectors grow only through
    // AddRow, AddColumn or direct assignment to cells.
    int RowCount() const override { return static_cast<int>(cells.size()); }
    int ColumnCount() const override { return static_cast<int>(captions.size()); }
    std::string CellText(int row, int column) const override {
        return cells[size_t(row)][size_t(column)];
    }
    void SetCellText(int row, int column, const std::string& text) override {
        cells[size_t(row)][size_t(column)] = text;
    }
    std::string ColumnCaption(int column) const override { return captions[size_t(column)]; }
    void Clear() override {
        cells.clear();
        captions.clear();
        alignments.clear();
        // -1 stands for no focused row, the same value the field starts with.
        focused = -1;
    }
    int AddColumn(const std::string& caption, TTextAlignment alignment) override {
        captions.push_back(caption);
        alignments.push_back(alignment);
        // Widens rows added earlier so every row stays as wide as the caption list.
        for (auto& row : cells) row.emplace_back();
        return ColumnCount() - 1;
    }
    int AddRow() override {
        // A new row gets one empty cell per column present at that moment.
        cells.emplace_back(captions.size());
        return RowCount() - 1;
    }
    void FocusRow(int row) override { focused = row; }

    TCells cells;
    std::vector<std::string> captions;
    std::vector<TTextAlignment> alignments;
    int focused = -1;
};

using TxtRowsGrid = TTxtRowsTest;

TEST_F(TxtRowsGrid, LoadFromGridTakesTheUsedArea) {
    TTableGrid grid;
    for (const char* caption : {"X", "Y", "Z", "W"}) grid.AddColumn(caption, TTextAlignment::Left);
    // The last row holds only blanks and column W is wholly empty, so both fall outside the used
    // area, while the blank second row lies above a used row and is kept.
    grid.cells = {
        {"1", "5", "", ""}, {" ", "", "", ""}, {"3", "<NULL>", "a", ""}, {"", " ", "", ""}};
    TTxtRows rows(setup);
    // An earlier title, so the test shows that loading replaces the titles.
    rows.Titles = {"old"};
    rows.LoadFromGrid(grid);
    EXPECT_EQ(rows.Titles, (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(CellsOf(rows), (TCells{{"1", "5", ""}, {" ", "", ""}, {"3", "", "a"}}))
        << "a blank row in between is kept, the null text is emptied";
    EXPECT_EQ(TypesOf(rows), (std::vector<TColumnType>(3, TColumnType::NotSet)));
    EXPECT_EQ(rows.Rows[0].Text, "");

    // One column with a single empty row has no used area, so loading must clear the table the
    // previous load filled.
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
    // The expected alignments show that setting 2 gives right alignment to every column.
    setup.ColumnAlignment = 2;
    TTableGrid grid;
    grid.AddColumn("old", TTextAlignment::Left);
    grid.AddRow();
    // The one-column grid with its old caption and row is replaced; only "Year" is given as a
    // title, so the second caption comes out empty.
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

    // An empty table empties the grid that was just filled.
    TTxtRows none(setup);
    none.FillGrid(grid, setup);
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.RowCount(), 0);
}

}  // namespace
}  // namespace qv
