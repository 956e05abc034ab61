#pragma once

// The content of a data project's grid: text cells in named columns, kept
// column by column so that a table of many thousand rows stays cheap to show
// and to edit, with the active column, the focused cell and the selected
// rows. It holds every editing rule of the grid (appending, inserting,
// clearing and deleting with their questions, the keys, pasting); the window
// only shows it and reports the user's focus and selection.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "project/data_grid.h"

namespace qv {

class IMessageSink;
class TSetup;
enum class TTextAlignment;

// What the table tells the view that shows it. Every Begin is followed by its
// End once the change is made; the indexes are those before the change.
class IDataTableListener {
  public:
    virtual ~IDataTableListener() = default;
    virtual void BeginReset() = 0;
    virtual void EndReset() = 0;
    virtual void BeginInsertRows(int first, int last) = 0;
    virtual void EndInsertRows() = 0;
    virtual void BeginRemoveRows(int first, int last) = 0;
    virtual void EndRemoveRows() = 0;
    virtual void BeginInsertColumns(int first, int last) = 0;
    virtual void EndInsertColumns() = 0;
    virtual void BeginRemoveColumns(int first, int last) = 0;
    virtual void EndRemoveColumns() = 0;
    // The column `from` goes to index `to` (its index after the move).
    virtual void BeginMoveColumn(int from, int to) = 0;
    virtual void EndMoveColumn() = 0;
    virtual void CellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) = 0;
    // Captions, alignments or the active column changed.
    virtual void CaptionsChanged() = 0;
};

// The keys the grid handles before its view.
enum class TGridKey { Insert, Delete, Down, Right };

// While a grid has fewer columns than this, its columns share its width.
inline constexpr int kFitColumnsBelow = 8;
// The size of a new or cleared grid.
inline constexpr int kMinimumColumns = 5;
inline constexpr int kMinimumRows = 100;

class TDataTable : public IDataGrid {
  public:
    // `setup`: the global settings, read when a column is appended (its
    // alignment) and before a clear or delete (whether to ask).
    explicit TDataTable(const TSetup& setup);
    TDataTable(const TDataTable&) = delete;
    TDataTable& operator=(const TDataTable&) = delete;

    void SetListener(IDataTableListener* listener) { fListener = listener; }
    // Called after every change of the content: cells, rows, columns, captions.
    std::function<void()> OnContentChanged;

    // --- IDataGrid
    int RowCount() const override { return fRowCount; }
    int ColumnCount() const override { return static_cast<int>(fColumns.size()); }
    // Empty outside the table.
    std::string CellText(int row, int column) const override;
    void SetCellText(int row, int column, const std::string& text) override;
    std::string ColumnCaption(int column) const override;
    void Clear() override;
    int AddColumn(const std::string& caption, TTextAlignment alignment) override;
    int AddRow() override;
    void FocusRow(int row) override;

    // The cell without a copy; an empty text outside the table.
    const std::string& Cell(int row, int column) const;
    TTextAlignment ColumnAlignment(int column) const;
    void SetColumnCaption(int column, const std::string& caption);

    // Changes between BeginUpdate and the matching EndUpdate reach the
    // listener as one reset.
    void BeginUpdate();
    void EndUpdate();

    // --- Focus and selection, as the view reports them.
    int ActiveColumn() const { return fActiveColumn; }
    void SetActiveColumn(int column);
    int FocusedRow() const { return fFocusedRow; }
    int FocusedColumn() const { return fFocusedColumn; }
    // Moves the focus (-1: none); a focus that moves to another column makes
    // that column active. True when the active column changed.
    bool SetFocus(int row, int column);
    // The selected rows, ascending and without repeats.
    const std::vector<int>& SelectedRows() const { return fSelected; }
    void SetSelectedRows(std::vector<int> rows);
    void SelectAllRows();
    bool IsRowSelected(int row) const;

    // --- Grid helpers.
    // Appends centred columns captioned "Column_" + their number until there are n.
    void EnsureColumns(int n);
    void EnsureRows(int n);
    // Grows the table to hold the cell, then writes it.
    void SetCell(int row, int column, const std::string& text);
    // Every cell blank after trimming.
    bool IsEmptyGrid() const;
    bool IsEmptyColumn(int column) const;
    // The longest text of the column, its caption included.
    int ColumnTextWidth(int column) const;
    // Pastes text at the focused cell: a tab moves one column right, a line
    // end (CR, LF or CRLF) to the next row at the starting column. False
    // without a focused cell.
    bool PasteText(std::string_view text);

    // --- The frame's operations.
    // At least kMinimumColumns columns and kMinimumRows rows; column 0 active.
    void EnsureMinimumSize();
    // Appends a column aligned by the settings and captioned "Column_" + the
    // new column count; it becomes the active and focused column.
    int AppendColumn();
    int AppendRow();
    // Inserts an empty row before `row`, which takes the focus.
    void InsertRow(int row);
    // Moves a column to another index; it becomes the active column.
    void MoveColumn(int from, int to);
    // The columns share the grid's width while there are fewer than kFitColumnsBelow.
    bool FitColumnsToWidth() const { return ColumnCount() < kFitColumnsBelow; }

    // The data menu's operations: each asks its question unless the grid is
    // blank or the settings say not to ask; true when the table changed.
    bool ClearAll(IMessageSink& messages);
    bool ClearActiveColumn(IMessageSink& messages);
    bool ClearSelectedInActiveColumn(IMessageSink& messages);
    bool ClearSelectedRows(IMessageSink& messages);
    bool DeleteActiveColumn(IMessageSink& messages);
    bool DeleteSelectedRows(IMessageSink& messages);

    // A key the grid handles itself; `editorOpen` when a cell is being
    // edited. True when the table changed.
    bool PressKey(TGridKey key, bool editorOpen);

  private:
    struct TColumn {
        std::string caption;
        TTextAlignment alignment;
        std::vector<std::string> cells;
    };

    bool Ask(IMessageSink& messages, const std::string& question) const;
    int InsertColumn(const std::string& caption, TTextAlignment alignment);
    void RemoveRows(const std::vector<int>& ascending);
    void ClearCells(int column, const std::vector<int>& rows);
    void Changed();
    bool Quiet() const { return fUpdateDepth > 0 || !fListener; }
    void ClampFocus();

    const TSetup& fSetup;
    IDataTableListener* fListener = nullptr;
    std::vector<TColumn> fColumns;
    int fRowCount = 0;
    int fActiveColumn = -1;
    int fFocusedRow = -1;
    int fFocusedColumn = -1;
    std::vector<int> fSelected;
    int fUpdateDepth = 0;
    bool fChangedInUpdate = false;
};

}  // namespace qv
