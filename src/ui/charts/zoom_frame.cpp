/*
 * Builds one zoom frame: a row holding the close button, above a vertical splitter that holds a
 * copy of the chart and the time serie's value table. The frame keeps a pointer to the time serie
 * and its key as read at construction. Pressing close only emits CloseRequested with this frame,
 * and what happens next is left to the receiver.
 */
#include "ui/charts/zoom_frame.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "project/view_models/value_table.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "ui/charts/kv_graph.h"
#include "ui/charts/values_view.h"
#include "ui/main_window/icons.h"
#include "ui/results/tree_list_view.h"

namespace qv {

TZoomFrame::TZoomFrame(TTimeSerie& timeSerie, const TKVGraph& source, const TSetup& setup,
                       QWidget* parent)
    : QWidget(parent), fTimeSerie(&timeSerie), fKey(timeSerie.GetKey()) {
    setObjectName("ZoomFrame");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    fClose = new QToolButton(this);
    fClose->setObjectName("ZoomClose");
    fClose->setIcon(CommandIcon(TCommandIcon::Close));
    fClose->setAutoRaise(true);
    fClose->setToolTip("Close");
    fClose->setStatusTip("Close");
    top->addWidget(fClose);
    column->addLayout(top);

    fSplitter = new QSplitter(Qt::Vertical, this);
    fSplitter->setObjectName("ZoomSplitter");
    fGraph = new TKVGraph(fSplitter);
    // A copy of the chart as it is shown, on white.
    TChartDescription look;
    // The copy starts from what the source shows, which is its base look with its setting already
    // applied. It is handed to the new graph with a default-constructed setting.
    CopyChart(source.Description(), look);
    look.Background = kColorWhite;
    fGraph->SetChart(std::move(look), {});
    fSplitter->addWidget(fGraph);
    fValues = new TValuesView(FillValueTable(timeSerie, setup), setup.TextPredictionColor,
                              setup.GraphBoxTreeAutoWidth, fSplitter);
    fValues->View()->TimeSerieKey = timeSerie.GetKey();
    fSplitter->addWidget(fValues);
    column->addWidget(fSplitter, 1);
    connect(fClose, &QToolButton::clicked, this, [this] { emit CloseRequested(this); });
}

void TZoomFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The height is split evenly only on the first show, because the splitter has its real height
    // by then. Later shows keep whatever split the user dragged. For a height of 301 the sizes are
    // 150 and 151, and max(2, …) keeps both halves at least 1.
    if (fSized) return;
    fSized = true;
    const int h = std::max(2, fSplitter->height());
    fSplitter->setSizes({h / 2, h - h / 2});
}

}  // namespace qv
