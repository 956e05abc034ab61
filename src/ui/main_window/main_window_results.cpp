// The main window's side of the result windows: their links to the window,
// and their part of what a project file keeps of the workspace.

#include <QAction>
#include <QSplitter>

#include "base/number_text.h"
#include "project/project.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "ui/charts/graph_box.h"
#include "ui/charts/kv_graph.h"
#include "ui/main_window/chart_commands.h"
#include "ui/main_window/chart_popup.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/print_commands.h"
#include "ui/main_window/project_page.h"
#include "ui/results/dock_site.h"
#include "ui/results/result_windows.h"
#include "ui/results/stay_up.h"
#include "ui/results/tree_list_view.h"
#include "ui/results/tree_popup.h"

namespace qv {
namespace {

int SplitterSize(QWidget* site) {
    auto* splitter = qobject_cast<QSplitter*>(site->parentWidget());
    return splitter ? splitter->sizes().value(splitter->indexOf(site)) : 0;
}

void SetSplitterSize(QWidget* site, int size) {
    auto* splitter = qobject_cast<QSplitter*>(site->parentWidget());
    if (!splitter || size <= 0) return;
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(site);
    if (index < 0 || sizes.size() < 2) return;
    const int other = index == 0 ? 1 : index - 1;
    sizes[other] = std::max(0, sizes[other] + sizes[index] - size);
    sizes[index] = size;
    splitter->setSizes(sizes);
}

}  // namespace

void TFMain::ConnectResultWindows() {
    fResults =
        new TResultWindows(fWorkspace->GlobalSetup, fLeft->dockLeft, fDockBottom, fDockRight, this);
    fResults->RelayoutGraphBoxes = [this] { RefreshGraphBoxes(); };
    fResults->ShowDockingTab = [this] { fLeft->SelectTab(fLeft->tabDockStack); };
    fResults->ShowStatisticsTab = [this] {
        if (ActiveTimeSerieProject()) fLeft->SelectTab(fLeft->tabStatistic);
    };
    fResults->Changed = [this] { UpdateCommandStates(); };
    fResults->GraphPressed = [this](TTimeSerie* t, TKVGraph* g, Qt::MouseButton button,
                                    const QPoint& at) {
        if (button == Qt::RightButton) fChartPopup->ShowGraphPopup(t, g, at);
    };
    fResults->GraphMouseMove = [this](double x, double y) {
        ShowHint(QString::fromStdString("x=" + FormatFixed(x, 3) + ", y=" + FormatFixed(y, 3)));
    };
    connect((*fCommands)["MCloseAllProjectWindows"], &QAction::triggered, this,
            [this] { fResults->CloseAllResultWindows(); });
    fResults->TextMemoMade = [this](QPlainTextEdit& memo) {
        TPrintCommands::Of(*this).AttachTextPopup(memo);
    };
    fTreePopup->OpenTextWindow = [this](const QString& text) {
        fResults->OpenTextWindow(ActiveTimeSerieProject(), text, kNoDockSite);
    };
}

QString TFMain::ModelText(const TTimeSerie* timeSerie) const {
    return ModelReportText(timeSerie);
}

void TFMain::RestoreResultWindows(TProjectPage& page) {
    TProject* project = page.TimeSerieProject();
    TGraphBox* box = page.GraphBox(true);
    if (!project || !box) return;
    const TDockSiteSize& sizes = project->Workspace.DockSiteSize;
    if (sizes.Left > 0) SetSplitterSize(fLeft, static_cast<int>(sizes.Left));
    if (sizes.Bottom > 0) SetSplitterSize(fDockBottom, static_cast<int>(sizes.Bottom));
    if (sizes.Right > 0) SetSplitterSize(fDockRight, static_cast<int>(sizes.Right));
    fResults->Restore(*project, *box, project->Workspace.Windows);
}

void TFMain::CaptureResultWindows(TProject& project) {
    project.Workspace.DockSiteSize = {SplitterSize(fLeft), SplitterSize(fDockBottom),
                                      SplitterSize(fDockRight)};
    project.Workspace.Windows = fResults->Capture(project);
}

}  // namespace qv
