#pragma once

// The data grid of a data project as the import sees it: rows and columns of
// cell texts with column captions. The desktop program implements it over its
// table model; tests over a plain table.

#include <string>

namespace qv {

enum class TTextAlignment;

class IDataGrid {
  public:
    virtual ~IDataGrid() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual std::string CellText(int row, int column) const = 0;
    virtual void SetCellText(int row, int column, const std::string& text) = 0;
    virtual std::string ColumnCaption(int column) const = 0;
    // Removes every row and column.
    virtual void Clear() = 0;
    // Appends a column to every row; its index.
    virtual int AddColumn(const std::string& caption, TTextAlignment alignment) = 0;
    // Appends a row of empty cells; its index.
    virtual int AddRow() = 0;
    virtual void FocusRow(int row) = 0;
};

}  // namespace qv
