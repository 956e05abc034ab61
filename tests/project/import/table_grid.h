/*
 * Keeps an IDataGrid wholly in public vectors, so import tests can fill it through the interface
 * and then inspect cells, captions, alignments and the focused row directly. Cells are stored row
 * by row. AddColumn widens every existing row, and AddRow makes a row as wide as the captions, so
 * each row keeps one cell per caption.
 */
#pragma once

// A data grid kept in memory for the import tests.

#include <string>
#include <vector>

#include "project/data_grid.h"
#include "settings/setup.h"

namespace qv {

// A grid kept in memory.
class TTableGrid : public IDataGrid {
  public:
    int RowCount() const override { return static_cast<int>(cells.size()); }
    int ColumnCount() const override { return static_cast<int>(captions.size()); }
    std::string CellText(int row, int column) const override {
        // Plain indexing: row and column must lie below RowCount and ColumnCount.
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
        focused = -1;
    }
    int AddColumn(const std::string& caption, TTextAlignment alignment) override {
        captions.push_back(caption);
        alignments.push_back(alignment);
        for (auto& row : cells) row.emplace_back();
        return ColumnCount() - 1;
    }
    int AddRow() override {
        cells.emplace_back(captions.size());
        return RowCount() - 1;
    }
    void FocusRow(int row) override { focused = row; }

    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> captions;
    std::vector<TTextAlignment> alignments;
    int focused = -1;
};

}  // namespace qv
