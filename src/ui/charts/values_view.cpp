#include "ui/charts/values_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/charts/kv_graph.h"

namespace qv {

TValueTableModel::TValueTableModel(TValueTable table, TColor predictionColor, QObject* parent)
    : QAbstractTableModel(parent), fTable(std::move(table)), fPrediction(predictionColor) {}

int TValueTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fTable.Rows.size());
}

int TValueTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fTable.Columns.size());
}

QVariant TValueTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto row = static_cast<size_t>(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(fTable.Rows[row][static_cast<size_t>(index.column())]);
        case Qt::TextAlignmentRole:
            return static_cast<int>(Qt::AlignCenter);
        case Qt::ForegroundRole:
            if (fTable.ForecastRows[row]) return QBrush(ToQColor(fPrediction));
            return {};
        case Qt::BackgroundRole:
            if (row % 2 == 1) return QBrush(QColor(238, 238, 238));
            return {};
        default:
            return {};
    }
}

QVariant TValueTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QString::fromStdString(fTable.Columns[static_cast<size_t>(section)].Caption);
}

TValuesView::TValuesView(TValueTable table, TColor predictionColor, bool fillWidth, QWidget* parent)
    : QWidget(parent) {
    setObjectName("ValuesView");
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    fCaption = new QLabel(QString::fromStdString(table.Caption), this);
    fCaption->setObjectName("ValuesCaption");
    fCaption->setTextFormat(Qt::PlainText);
    QFont bold = fCaption->font();
    bold.setBold(true);
    fCaption->setFont(bold);
    fCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fCaption->setStyleSheet("QLabel { background: rgb(225, 225, 225); padding: 2px; }");
    box->addWidget(fCaption);
    fView = new QTableView(this);
    fView->setObjectName("ValuesTable");
    fModel = new TValueTableModel(std::move(table), predictionColor, fView);
    fView->setModel(fModel);
    fView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fView->verticalHeader()->hide();
    fView->verticalHeader()->setDefaultSectionSize(fView->fontMetrics().height() + 4);
    fView->horizontalHeader()->setSectionResizeMode(fillWidth ? QHeaderView::Stretch
                                                              : QHeaderView::ResizeToContents);
    fView->setWordWrap(false);
    const TValueTable& t = fModel->Table();
    for (size_t c = 0; c < t.Columns.size(); ++c)
        fView->setColumnHidden(static_cast<int>(c), !t.Columns[c].Visible);
    box->addWidget(fView, 1);
}

}  // namespace qv
