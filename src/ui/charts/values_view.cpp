/*
 * Builds the value-table widget: a bold caption label above a table-style tree list view that is
 * fed from the table, with forecast rows recoloured. The table and the tree built from it are kept
 * as members because the view is given a pointer to the tree, so both must live as long as the
 * view.
 */
#include "ui/charts/values_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "project/view_models/value_table_tree.h"
#include "ui/charts/kv_graph.h"
#include "ui/results/tree_list_view.h"

namespace qv {

TValuesView::TValuesView(TValueTable table, TColor predictionColor, bool fillWidth, QWidget* parent)
    : QWidget(parent), fTable(std::move(table)), fTree(ValueTableTree(fTable)) {
    setObjectName("ValuesView");
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    fCaption = new QLabel(QString::fromStdString(fTable.Caption), this);
    fCaption->setObjectName("ValuesCaption");
    fCaption->setTextFormat(Qt::PlainText);
    QFont bold = fCaption->font();
    bold.setBold(true);
    fCaption->setFont(bold);
    fCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fCaption->setStyleSheet("QLabel { background: rgb(225, 225, 225); padding: 2px; }");
    box->addWidget(fCaption);
    fView = new TTreeListView(TTreeListStyle::Table, this);
    fView->setObjectName("ValuesTable");
    fView->setWordWrap(false);
    fView->SetTree(&fTree);
    fView->header()->setSectionResizeMode(fillWidth ? QHeaderView::Stretch
                                                    : QHeaderView::ResizeToContents);
    // Forecast rows keep the grey and the selection; only their text is coloured.
    const QBrush prediction(ToQColor(predictionColor));
    // The loop stops at the smaller of the two counts. Rows past the end of ForecastRows stay
    // uncoloured, and flags that have no matching row are ignored.
    for (int r = 0; r < fView->topLevelItemCount() && r < int(fTable.ForecastRows.size()); ++r)
        if (fTable.ForecastRows[static_cast<size_t>(r)])
            for (int c = 0; c < fView->columnCount(); ++c)
                fView->topLevelItem(r)->setForeground(c, prediction);
    box->addWidget(fView, 1);
}

}  // namespace qv
