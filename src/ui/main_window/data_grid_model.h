#pragma once

// The data grid's table model: a thin adapter that shows a TDataTable in a
// QTableView. It copies nothing; only the visible cells are ever asked for,
// so a table of 100,000 rows opens and scrolls at once.

#include <QAbstractTableModel>

#include "project/data_table.h"

namespace qv {

class TDataGridModel : public QAbstractTableModel, private IDataTableListener {
    Q_OBJECT
  public:
    explicit TDataGridModel(TDataTable& table, QObject* parent = nullptr);
    ~TDataGridModel() override;

    TDataTable& Table() const { return fTable; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  signals:
    // Captions, alignments or the active column changed.
    void HeaderChanged();

  private:
    void BeginReset() override { beginResetModel(); }
    void EndReset() override { endResetModel(); }
    void BeginInsertRows(int first, int last) override { beginInsertRows({}, first, last); }
    void EndInsertRows() override { endInsertRows(); }
    void BeginRemoveRows(int first, int last) override { beginRemoveRows({}, first, last); }
    void EndRemoveRows() override { endRemoveRows(); }
    void BeginInsertColumns(int first, int last) override { beginInsertColumns({}, first, last); }
    void EndInsertColumns() override { endInsertColumns(); }
    void BeginRemoveColumns(int first, int last) override { beginRemoveColumns({}, first, last); }
    void EndRemoveColumns() override { endRemoveColumns(); }
    void BeginMoveColumn(int from, int to) override;
    void EndMoveColumn() override { endMoveColumns(); }
    void CellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) override;
    void CaptionsChanged() override;

    TDataTable& fTable;
};

// The text alignment of a column as Qt flags (vertically centred).
Qt::Alignment CellAlignment(TTextAlignment alignment);

}  // namespace qv
