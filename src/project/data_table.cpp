/*
 * Holds a data grid as a vector of columns, each with a caption, an alignment and a cell vector as
 * long as the common row count. Alongside it are the focused cell, the active column and a sorted
 * list of selected rows. Each change tells the listener before and after, unless Quiet(), and then
 * calls Changed. Changed fires OnContentChanged at once, or inside a BeginUpdate/EndUpdate pair,
 * once when the outermost EndUpdate closes. The IDataGrid methods serve the import; the rest serve
 * the frame's commands: pasting, growing the grid from keys, and clearing or deleting cells, rows
 * and columns after an optional question.
 */
#include "project/data_table.h"

#include <algorithm>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/text.h"
#include "settings/setup.h"

namespace qv {
namespace {

// Cell returns this by reference for out-of-range cells, so it has to be a static object that
// outlives every caller.
const std::string kEmpty;

std::string ColumnName(int number) {
    // Callers pass 1-based numbers, so column index 0 is named "Column_1".
    return "Column_" + FormatInt(number);
}

}  // namespace

TDataTable::TDataTable(const TSetup& setup) : fSetup(setup) {}

// --- cells and captions ---------------------------------------------------------

const std::string& TDataTable::Cell(int row, int column) const {
    // A row or column outside the grid reads as the empty string instead of failing.
    if (row < 0 || row >= fRowCount || column < 0 || column >= ColumnCount()) return kEmpty;
    return fColumns[size_t(column)].cells[size_t(row)];
}

std::string TDataTable::CellText(int row, int column) const {
    return Cell(row, column);
}

void TDataTable::SetCellText(int row, int column, const std::string& text) {
    // Writes outside the grid are ignored; SetCell is the variant that grows the grid first.
    if (row < 0 || row >= fRowCount || column < 0 || column >= ColumnCount()) return;
    fColumns[size_t(column)].cells[size_t(row)] = text;
    if (!Quiet()) fListener->CellsChanged(row, row, column, column);
    Changed();
}

std::string TDataTable::ColumnCaption(int column) const {
    if (column < 0 || column >= ColumnCount()) return "";
    return fColumns[size_t(column)].caption;
}

TTextAlignment TDataTable::ColumnAlignment(int column) const {
    if (column < 0 || column >= ColumnCount()) return TTextAlignment::Center;
    return fColumns[size_t(column)].alignment;
}

void TDataTable::SetColumnCaption(int column, const std::string& caption) {
    if (column < 0 || column >= ColumnCount()) return;
    // An unchanged caption returns before any notification or Changed call.
    if (fColumns[size_t(column)].caption == caption) return;
    fColumns[size_t(column)].caption = caption;
    if (!Quiet()) fListener->CaptionsChanged();
    Changed();
}

void TDataTable::Changed() {
    // Inside an update the change is only recorded, and EndUpdate reports it once.
    if (fUpdateDepth > 0) {
        fChangedInUpdate = true;
        return;
    }
    if (OnContentChanged) OnContentChanged();
}

void TDataTable::BeginUpdate() {
    // Only the outermost BeginUpdate resets the flag and opens a view reset; nested calls only
    // count.
    if (fUpdateDepth++ == 0) {
        fChangedInUpdate = false;
        if (fListener) fListener->BeginReset();
    }
}

void TDataTable::EndUpdate() {
    // An unbalanced EndUpdate, at depth 0, is ignored, and inner ones only count down. The content
    // callback fires only if something changed during the batch.
    if (fUpdateDepth == 0 || --fUpdateDepth > 0) return;
    if (fListener) fListener->EndReset();
    if (fChangedInUpdate) {
        fChangedInUpdate = false;
        if (OnContentChanged) OnContentChanged();
    }
}

// --- IDataGrid ------------------------------------------------------------------

void TDataTable::Clear() {
    if (!Quiet()) fListener->BeginReset();
    fColumns.clear();
    fRowCount = 0;
    // Focus, active column and selection would point into the removed grid, so they go back to -1
    // or empty.
    fActiveColumn = fFocusedRow = fFocusedColumn = -1;
    fSelected.clear();
    if (!Quiet()) fListener->EndReset();
    Changed();
}

int TDataTable::InsertColumn(const std::string& caption, TTextAlignment alignment) {
    const int index = ColumnCount();
    if (!Quiet()) fListener->BeginInsertColumns(index, index);
    // The new column gets one empty cell per existing row, which keeps every column as long as
    // fRowCount.
    fColumns.push_back({caption, alignment, std::vector<std::string>(size_t(fRowCount))});
    if (!Quiet()) fListener->EndInsertColumns();
    Changed();
    return index;
}

int TDataTable::AddColumn(const std::string& caption, TTextAlignment alignment) {
    return InsertColumn(caption, alignment);
}

int TDataTable::AddRow() {
    EnsureRows(fRowCount + 1);
    return fRowCount - 1;
}

void TDataTable::FocusRow(int row) {
    // A row outside the grid clears the focus. Focusing a row while no column is focused picks the
    // first column.
    fFocusedRow = row >= 0 && row < fRowCount ? row : -1;
    if (fFocusedRow >= 0 && fFocusedColumn < 0 && ColumnCount() > 0) fFocusedColumn = 0;
}

// --- focus and selection --------------------------------------------------------

void TDataTable::SetActiveColumn(int column) {
    // An out-of-range column falls back to the first column, or to -1 on an empty grid; -1 itself
    // is accepted as given.
    if (column < -1 || column >= ColumnCount()) column = ColumnCount() > 0 ? 0 : -1;
    if (column == fActiveColumn) return;
    fActiveColumn = column;
    if (!Quiet()) fListener->CaptionsChanged();
}

bool TDataTable::SetFocus(int row, int column) {
    const int previousColumn = fFocusedColumn;
    fFocusedRow = row >= 0 && row < fRowCount ? row : -1;
    fFocusedColumn = column >= 0 && column < ColumnCount() ? column : -1;
    // True only when the focus moved to another column that was not already active; that column
    // then becomes active.
    if (fFocusedColumn < 0 || fFocusedColumn == previousColumn || fFocusedColumn == fActiveColumn)
        return false;
    SetActiveColumn(fFocusedColumn);
    return true;
}

void TDataTable::SetSelectedRows(std::vector<int> rows) {
    // Keeps the selection in range, sorted and free of duplicates, which the binary search in
    // IsRowSelected and the run test in RemoveRows rely on. For example, {3, -1, 2, 3, 9} with 4
    // rows becomes {2, 3}.
    std::erase_if(rows, [&](int r) { return r < 0 || r >= fRowCount; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    fSelected = std::move(rows);
}

void TDataTable::SelectAllRows() {
    // Every row from 0 to fRowCount-1, so the list is sorted by construction.
    fSelected.resize(size_t(fRowCount));
    for (int r = 0; r < fRowCount; ++r) fSelected[size_t(r)] = r;
}

bool TDataTable::IsRowSelected(int row) const {
    return std::binary_search(fSelected.begin(), fSelected.end(), row);
}

void TDataTable::ClampFocus() {
    // Indices past the end move to the last row or column; on an empty grid they become -1.
    if (fFocusedRow >= fRowCount) fFocusedRow = fRowCount - 1;
    if (fFocusedColumn >= ColumnCount()) fFocusedColumn = ColumnCount() - 1;
    if (fActiveColumn >= ColumnCount()) fActiveColumn = ColumnCount() - 1;
}

// --- grid helpers ---------------------------------------------------------------

void TDataTable::EnsureColumns(int n) {
    while (ColumnCount() < n) InsertColumn(ColumnName(ColumnCount() + 1), TTextAlignment::Center);
}

void TDataTable::EnsureRows(int n) {
    // Never shrinks. All the new rows are announced as one insertion, from the old count to n-1.
    if (n <= fRowCount) return;
    if (!Quiet()) fListener->BeginInsertRows(fRowCount, n - 1);
    for (TColumn& column : fColumns) column.cells.resize(size_t(n));
    fRowCount = n;
    if (!Quiet()) fListener->EndInsertRows();
    Changed();
}

void TDataTable::SetCell(int row, int column, const std::string& text) {
    // Negative coordinates are ignored; any others grow the grid. For example, row 4 in a 2-row
    // grid adds rows 2 to 4.
    if (row < 0 || column < 0) return;
    EnsureColumns(column + 1);
    EnsureRows(row + 1);
    SetCellText(row, column, text);
}

bool TDataTable::IsEmptyGrid() const {
    for (int c = 0; c < ColumnCount(); ++c)
        if (!IsEmptyColumn(c)) return false;
    return true;
}

bool TDataTable::IsEmptyColumn(int column) const {
    // A column outside the grid counts as empty, as does one whose cells all pass IsBlankText.
    if (column < 0 || column >= ColumnCount()) return true;
    for (const std::string& cell : fColumns[size_t(column)].cells)
        if (!IsBlankText(cell)) return false;
    return true;
}

int TDataTable::ColumnTextWidth(int column) const {
    if (column < 0 || column >= ColumnCount()) return 0;
    // The widest of the caption and the cells, as Utf8Length measures them.
    size_t width = Utf8Length(fColumns[size_t(column)].caption);
    for (const std::string& cell : fColumns[size_t(column)].cells)
        width = std::max(width, Utf8Length(cell));
    return static_cast<int>(width);
}

bool TDataTable::PasteText(std::string_view text) {
    // A paste needs a focused cell, and it starts there.
    if (fFocusedRow < 0 || fFocusedColumn < 0) return false;
    // A text with no tab and no line end goes whole into the focused cell.
    if (text.find_first_of("\t\r\n") == std::string_view::npos) {
        SetCell(fFocusedRow, fFocusedColumn, std::string(text));
        return true;
    }
    // The whole block is one update, so the content callback fires once, at the end.
    BeginUpdate();
    int row = fFocusedRow;
    int column = fFocusedColumn;
    std::string collected;
    bool lineJustEnded = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // A tab closes the cell and moves right. A line end closes it and returns to the starting
        // column on the next row. For example, "1\t2\r\n3" pasted at (0,0) fills (0,0)=1, (0,1)=2
        // and (1,0)=3.
        if (ch == '\t') {
            SetCell(row, column, collected);
            collected.clear();
            ++column;
            lineJustEnded = false;
        } else if (ch == '\r' || ch == '\n') {
            SetCell(row, column, collected);
            collected.clear();
            ++row;
            column = fFocusedColumn;
            // A CR LF pair counts as one line end, not two.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lineJustEnded = true;
        } else {
            collected += ch;
            lineJustEnded = false;
        }
    }
    // A text that ends with a line end (as every copied block does) has no
    // cell after it: nothing is written into the row below the block.
    if (!lineJustEnded) SetCell(row, column, collected);
    EndUpdate();
    return true;
}

// --- the frame's operations -------------------------------------------------------

void TDataTable::EnsureMinimumSize() {
    while (ColumnCount() < kMinimumColumns) AppendColumn();
    // Pads the grid to kMinimumColumns columns and kMinimumRows rows, then puts the focus and the
    // active column on the first column.
    EnsureRows(kMinimumRows);
    SetActiveColumn(0);
    fFocusedColumn = 0;
    if (fFocusedRow < 0) fFocusedRow = 0;
}

int TDataTable::AppendColumn() {
    // Unlike InsertColumn alone, this takes its alignment from the setup and makes the new column
    // active and focused.
    const TTextAlignment alignment = fSetup.ColumnAlignmentValue(TTextAlignment::Center);
    const int index = InsertColumn(ColumnName(ColumnCount() + 1), alignment);
    SetActiveColumn(index);
    fFocusedColumn = index;
    return index;
}

int TDataTable::AppendRow() {
    return AddRow();
}

void TDataTable::InsertRow(int row) {
    // row == fRowCount is allowed and appends a row.
    if (row < 0 || row > fRowCount) return;
    if (!Quiet()) fListener->BeginInsertRows(row, row);
    for (TColumn& column : fColumns) column.cells.insert(column.cells.begin() + row, std::string());
    ++fRowCount;
    // Selected rows at or below the insertion shift down one, so they keep pointing at the same
    // data.
    for (int& selected : fSelected)
        if (selected >= row) ++selected;
    if (!Quiet()) fListener->EndInsertRows();
    fFocusedRow = row;
    Changed();
}

void TDataTable::MoveColumn(int from, int to) {
    const int count = ColumnCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    if (!Quiet()) fListener->BeginMoveColumn(from, to);
    // Moves the one column and shifts the ones between by a place: moving 1 to 3 in A B C D gives
    // A C D B.
    if (from < to)
        std::rotate(fColumns.begin() + from, fColumns.begin() + from + 1,
                    fColumns.begin() + to + 1);
    else
        std::rotate(fColumns.begin() + to, fColumns.begin() + from, fColumns.begin() + from + 1);
    if (!Quiet()) fListener->EndMoveColumn();
    // The focus stays on its column wherever that went.
    if (fFocusedColumn == from)
        fFocusedColumn = to;
    else if (from < to && fFocusedColumn > from && fFocusedColumn <= to)
        --fFocusedColumn;
    else if (to < from && fFocusedColumn >= to && fFocusedColumn < from)
        ++fFocusedColumn;
    fActiveColumn = -2;  // forces the notification below
    SetActiveColumn(to);
    Changed();
}

bool TDataTable::Ask(IMessageSink& messages, const std::string& question) const {
    // No question is asked when the setup turns it off or the grid holds only blanks. True lets
    // the operation go on.
    if (!fSetup.ClearDeleteQuestion || IsEmptyGrid()) return true;
    return messages.AskYesNo(question);
}

void TDataTable::ClearCells(int column, const std::vector<int>& rows) {
    if (rows.empty()) return;
    // A negative column means every column. The rows must lie in the grid because they index the
    // cells unchecked. The view is told the span from the first row to the last.
    const int first = column < 0 ? 0 : column;
    const int last = column < 0 ? ColumnCount() - 1 : column;
    if (last < first) return;
    for (int c = first; c <= last; ++c)
        for (int r : rows) fColumns[size_t(c)].cells[size_t(r)].clear();
    if (!Quiet()) fListener->CellsChanged(rows.front(), rows.back(), first, last);
    Changed();
}

void TDataTable::RemoveRows(const std::vector<int>& ascending) {
    if (ascending.empty()) return;
    // Sorted, duplicate-free rows form one run when their span equals their count: {3,4,5} does,
    // {3,5,6} does not.
    const bool oneRun = ascending.back() - ascending.front() + 1 == int(ascending.size());
    if (oneRun) {
        if (!Quiet()) fListener->BeginRemoveRows(ascending.front(), ascending.back());
        for (TColumn& column : fColumns)
            column.cells.erase(column.cells.begin() + ascending.front(),
                               column.cells.begin() + ascending.back() + 1);
    } else {
        // Scattered rows go in one pass; the view is told once.
        BeginUpdate();
        // Marks the rows to drop, then compacts each column in place by moving the kept cells
        // forward.
        std::vector<char> removed(size_t(fRowCount), 0);
        for (int r : ascending) removed[size_t(r)] = 1;
        for (TColumn& column : fColumns) {
            size_t kept = 0;
            for (size_t r = 0; r < column.cells.size(); ++r) {
                if (removed[r]) continue;
                if (kept != r) column.cells[kept] = std::move(column.cells[r]);
                ++kept;
            }
            column.cells.resize(kept);
        }
    }
    fRowCount -= static_cast<int>(ascending.size());
    // After removal the selection's indices would name other rows, so it is cleared.
    fSelected.clear();
    ClampFocus();
    // A run closes its remove notification before Changed. Scattered rows change inside the
    // update, so EndUpdate sends one reset and one content change.
    if (oneRun) {
        if (!Quiet()) fListener->EndRemoveRows();
        Changed();
    } else {
        Changed();
        EndUpdate();
    }
}

bool TDataTable::ClearAll(IMessageSink& messages) {
    if (!Ask(messages, "Already clear all data ?")) return false;
    BeginUpdate();
    // Columns and captions stay and only their cells go. The grid is then padded back to its
    // minimum size, all within one update.
    for (TColumn& column : fColumns) column.cells.clear();
    fRowCount = 0;
    fSelected.clear();
    fFocusedRow = -1;
    Changed();
    EnsureMinimumSize();
    EndUpdate();
    return true;
}

bool TDataTable::ClearActiveColumn(IMessageSink& messages) {
    if (fActiveColumn < 0) return false;
    if (!Ask(messages, "Already clear active column's data ?")) return false;
    // Every row index from 0 to fRowCount-1, so the whole column is cleared.
    std::vector<int> rows(static_cast<size_t>(fRowCount));
    for (int r = 0; r < fRowCount; ++r) rows[size_t(r)] = r;
    ClearCells(fActiveColumn, rows);
    return true;
}

bool TDataTable::ClearSelectedInActiveColumn(IMessageSink& messages) {
    if (fActiveColumn < 0 || fSelected.empty()) return false;
    if (!Ask(messages, "Already clear selected row(s) in active column ?")) return false;
    ClearCells(fActiveColumn, fSelected);
    return true;
}

bool TDataTable::ClearSelectedRows(IMessageSink& messages) {
    if (fSelected.empty()) return false;
    if (!Ask(messages, "Already clear all in selected row(s) ?")) return false;
    ClearCells(-1, fSelected);
    return true;
}

bool TDataTable::DeleteActiveColumn(IMessageSink& messages) {
    if (fActiveColumn < 0) return false;
    if (!Ask(messages, "Already delete active column ?")) return false;
    const int removed = fActiveColumn;
    if (!Quiet()) fListener->BeginRemoveColumns(removed, removed);
    fColumns.erase(fColumns.begin() + removed);
    if (!Quiet()) fListener->EndRemoveColumns();
    if (ColumnCount() > 0) {
        // The column left of the removed one becomes active, or the first column if the first was
        // removed. -2 makes SetActiveColumn notify even when the index is unchanged.
        fActiveColumn = -2;
        SetActiveColumn(std::max(removed - 1, 0));
        fFocusedColumn = fActiveColumn;
    } else {
        // With no columns left, nothing can be active or focused.
        fActiveColumn = fFocusedColumn = -1;
        if (!Quiet()) fListener->CaptionsChanged();
    }
    Changed();
    return true;
}

bool TDataTable::DeleteSelectedRows(IMessageSink& messages) {
    if (fSelected.empty()) return false;
    if (!Ask(messages, "Already delete all selected row(s) ?")) return false;
    // A copy is needed because RemoveRows clears fSelected while it still works through the list.
    const std::vector<int> rows = fSelected;
    RemoveRows(rows);
    return true;
}

bool TDataTable::PressKey(TGridKey key, bool editorOpen) {
    switch (key) {
        case TGridKey::Insert:
            // Insert puts an empty row at the focused row and pushes that row down; this is not
            // done while a cell editor is open.
            if (editorOpen || fFocusedRow < 0) return false;
            InsertRow(fFocusedRow);
            return true;
        case TGridKey::Delete:
            if (editorOpen || fFocusedRow < 0 || fFocusedColumn < 0) return false;
            // Delete clears the focused cell only if it holds text; on an empty cell it returns
            // false.
            if (Cell(fFocusedRow, fFocusedColumn).empty()) return false;
            SetCellText(fFocusedRow, fFocusedColumn, "");
            return true;
        case TGridKey::Down:
            // Down on the last row and Right on the last column grow the grid by one row or
            // column; anywhere else they are not handled.
            if (fRowCount == 0 || fFocusedRow != fRowCount - 1) return false;
            AppendRow();
            return true;
        case TGridKey::Right:
            if (ColumnCount() == 0 || fFocusedColumn != ColumnCount() - 1) return false;
            AppendColumn();
            return true;
    }
    // Reached only for a key value outside the four cases.
    return false;
}

}  // namespace qv
