/*
 * Lets Qt views show a TDataTable as a flat table model: row and column counts, cells, captions
 * and alignments are read from the table on demand, and edited cells are written back as
 * std::string. The model registers itself as the table's listener, so the table's begin/end and
 * change notices become the matching Qt model signals. The listener is set in the constructor and
 * cleared in the destructor, so the table is not left pointing at a destroyed model.
 */
#include "ui/main_window/data_grid_model.h"

#include "settings/setup.h"

namespace qv {

// Any alignment other than Left or Right is centred both ways.
Qt::Alignment CellAlignment(TTextAlignment alignment) {
    switch (alignment) {
        case TTextAlignment::Left:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case TTextAlignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            return Qt::AlignCenter;
    }
}

TDataGridModel::TDataGridModel(TDataTable& table, QObject* parent)
    : QAbstractTableModel(parent), fTable(table) {
    fTable.SetListener(this);
}

TDataGridModel::~TDataGridModel() {
    fTable.SetListener(nullptr);
}

int TDataGridModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has children; a valid parent is a cell and has none.
    return parent.isValid() ? 0 : fTable.RowCount();
}

int TDataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : fTable.ColumnCount();
}

QVariant TDataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QString::fromStdString(fTable.Cell(index.row(), index.column()));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(CellAlignment(fTable.ColumnAlignment(index.column())));
        default:
            return {};
    }
}

bool TDataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const std::string text = value.toString().toStdString();
    // Unchanged text counts as accepted without a write, so closing an editor without typing does
    // not call SetCellText.
    if (text == fTable.Cell(index.row(), index.column())) return true;
    fTable.SetCellText(index.row(), index.column(), text);
    return true;
}

QVariant TDataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Row headers count from one: section 0 shows 1.
        if (role == Qt::DisplayRole) return section + 1;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(fTable.ColumnCaption(section));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(CellAlignment(fTable.ColumnAlignment(section)));
        default:
            return {};
    }
}

Qt::ItemFlags TDataGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void TDataGridModel::BeginMoveColumn(int from, int to) {
    // Qt's destination is the column the moved one is placed before, so a move to the right passes
    // to + 1. Example: from 1 to 3 passes 4, and the column ends at index 3.
    beginMoveColumns({}, from, from, {}, to > from ? to + 1 : to);
}

void TDataGridModel::CellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    emit dataChanged(index(firstRow, firstColumn), index(lastRow, lastColumn),
                     {Qt::DisplayRole, Qt::EditRole});
}

void TDataGridModel::CaptionsChanged() {
    // With no columns the last section would be -1, so the header signal is skipped; HeaderChanged
    // is still emitted.
    if (fTable.ColumnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, fTable.ColumnCount() - 1);
    emit HeaderChanged();
}

}  // namespace qv
