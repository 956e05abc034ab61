/*
 * Copies rows between the import rows and a data grid. LoadFromGrid takes the grid's used area,
 * with the column captions as titles. FillGrid shows the rows with one column for each cell of the
 * first row.
 */
#include <algorithm>

#include "base/text.h"
#include "project/data_grid.h"
#include "project/import/txt_rows.h"
#include "settings/setup.h"

namespace qv {

void TTxtRows::LoadFromGrid(const IDataGrid& grid) {
    Clear();
    // The used area ends at the last row and the last column holding any non-blank cell. Blank
    // cells inside it become empty cells: if only cell (2,1) is filled, the result is 3 rows of 2
    // cells.
    int lastRow = -1;
    int lastColumn = -1;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColumnCount(); ++c) {
            if (IsBlankText(grid.CellText(r, c))) continue;
            lastRow = std::max(lastRow, r);
            lastColumn = std::max(lastColumn, c);
        }
    }
    // An empty or all-blank grid leaves everything cleared, with no titles.
    if (lastRow < 0 || lastColumn < 0) return;
    for (int c = 0; c <= lastColumn; ++c) Titles.push_back(grid.ColumnCaption(c));
    Rows.reserve(static_cast<size_t>(lastRow) + 1);
    for (int r = 0; r <= lastRow; ++r) {
        TTxtRow row;
        row.Columns.reserve(static_cast<size_t>(lastColumn) + 1);
        for (int c = 0; c <= lastColumn; ++c)
            row.Columns.push_back({CellOrEmpty(grid.CellText(r, c)), TColumnType::NotSet});
        Rows.push_back(std::move(row));
    }
}

void TTxtRows::FillGrid(IDataGrid& grid, const TSetup& setup) const {
    grid.Clear();
    const TTxtRow* first = FirstRow();
    if (!first) return;
    const TTextAlignment alignment = setup.ColumnAlignmentValue(TTextAlignment::Center);
    for (size_t c = 0; c < first->Columns.size(); ++c)
        grid.AddColumn(TitleOf(static_cast<int>(c)), alignment);
    for (const TTxtRow& row : Rows) {
        // Rows whose cell count differs from the first row's are left out of the grid.
        if (static_cast<int>(row.Columns.size()) != grid.ColumnCount()) continue;
        const int r = grid.AddRow();
        for (size_t c = 0; c < row.Columns.size(); ++c)
            grid.SetCellText(r, static_cast<int>(c), row.Columns[c].Text);
    }
    if (grid.RowCount() > 0) grid.FocusRow(0);
}

}  // namespace qv
