/*
 * Builds the compare result window from a finished TSerieComparison, which the window keeps
 * together with the two series keys. Its body stacks a bold plain-text title over a tab widget.
 * The Data and Statistics tabs are table views bound by address to the comparison's own tree
 * lists, so those lists live exactly as long as the window that owns fComparison. The third tab
 * draws the first residual chart on a white background when there is one, and stays blank
 * otherwise.
 */
#include "ui/results/compare_window.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "project/view_models/chart_description.h"
#include "series/time_serie.h"
#include "ui/charts/kv_graph.h"
#include "ui/results/tree_list_view.h"

namespace qv {
namespace {

constexpr int kCompareWidth = 620;
constexpr int kCompareHeight = 380;

// Points the new view at the list by address rather than filling it, so the list must outlive the
// view.
TTreeListView* MakeTable(TTreeList& list, QWidget* parent) {
    auto* view = new TTreeListView(TTreeListStyle::Table, parent);
    view->SetTree(&list);
    return view;
}

}  // namespace

TFStayUp_Compare::TFStayUp_Compare(TProject& project, TSerieComparison comparison, std::string key1,
                                   std::string key2, QWidget* owner)
    : TFStayUp(&project, nullptr, kStayUpCompare, "Dataseries compare", owner),
      fComparison(std::move(comparison)),
      fKey1(std::move(key1)),
      fKey2(std::move(key2)) {
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    fTitle = new QLabel(QString::fromStdString(fComparison.Title), body);
    fTitle->setObjectName("CompareTitle");
    // Plain text, so a title that contains markup characters is shown exactly as written.
    fTitle->setTextFormat(Qt::PlainText);
    QFont bold = fTitle->font();
    bold.setBold(true);
    fTitle->setFont(bold);
    column->addWidget(fTitle);
    fTabs = new QTabWidget(body);
    fTabs->setObjectName("CompareTabs");
    column->addWidget(fTabs, 1);

    fData = MakeTable(fComparison.Data, fTabs);
    fData->setObjectName("CompareData");
    fTabs->addTab(fData, " Data");
    fStatistics = MakeTable(fComparison.Statistics, fTabs);
    fStatistics->setObjectName("CompareStatistics");
    fTabs->addTab(fStatistics, "Statistics compare");

    fGraph = new TKVGraph(fTabs);
    fGraph->setObjectName("CompareGraph");
    // An absent or empty residual collection leaves the graph tab blank instead of failing. When
    // there are several charts, only the first one is drawn.
    if (fComparison.ResidualChart && !fComparison.ResidualChart->Empty()) {
        const TTimeSerie& chart = (*fComparison.ResidualChart)[0];
        TChartBuildContext context;
        // The chart is described with its own setup, so it looks the way it does in its time
        // serie.
        context.Setup = &chart.Setup();
        TChartDescription look = BuildChartDescription(chart, context);
        look.Background = kColorWhite;
        fGraph->SetChart(std::move(look), {});
    }
    fTabs->addTab(fGraph, "Residuals graph");
    // The Data tab opens first, whatever tab was added last.
    fTabs->setCurrentIndex(0);
    SetContent(body);
    // Room for the five columns of the table; the settings may size it otherwise.
    resize(kCompareWidth, kCompareHeight);
}

}  // namespace qv
