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
#include "ui/charts/values_view.h"
#include "ui/main_window/chart_commands.h"
#include "ui/main_window/chart_popup.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/print_commands.h"
#include "ui/main_window/project_page.h"
#include "ui/results/compare_window.h"
#include "ui/results/dock_site.h"
#include "ui/results/result_windows.h"
#include "ui/results/stay_up.h"
#include "ui/results/text_popup.h"
#include "ui/results/tree_list_view.h"
#include "ui/results/tree_popup.h"

namespace qv {
namespace {

// The screen rectangle a site takes a dropped window in: the site itself,
// widened to at least kDropBand pixels into the window while it is small.
constexpr int kDropBand = 40;

// Maps the site into screen coordinates. Only the bottom and right edges are widened; a left-edge
// site is used as it is. Example: a bottom site 10 pixels high covering screen rows 700 to 709
// gets its top moved to 669, so the drop area covers rows 669 to 709.
QRect DropArea(QWidget* site, Qt::Edge edge) {
    QRect r(site->mapToGlobal(QPoint(0, 0)), site->size());
    if (edge == Qt::BottomEdge && r.height() < kDropBand) r.setTop(r.bottom() - kDropBand);
    if (edge == Qt::RightEdge && r.width() < kDropBand) r.setLeft(r.right() - kDropBand);
    return r;
}

// Returns the site's current extent along its parent splitter. It returns 0 when the parent is not
// a QSplitter, and also when the site is not found, because QList::value gives 0 for index -1.
int SplitterSize(QWidget* site) {
    auto* splitter = qobject_cast<QSplitter*>(site->parentWidget());
    return splitter ? splitter->sizes().value(splitter->indexOf(site)) : 0;
}

// Gives the site exactly `size` pixels and moves the difference to one neighbour, so the
// splitter's total stays the same. Zero or negative sizes, a parent that is not a splitter, and
// single-widget splitters leave the layout unchanged.
void SetSplitterSize(QWidget* site, int size) {
    auto* splitter = qobject_cast<QSplitter*>(site->parentWidget());
    if (!splitter || size <= 0) return;
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(site);
    if (index < 0 || sizes.size() < 2) return;
    // The neighbour is the widget after the site when the site is first, otherwise the one before
    // it. Example: sizes {2000, 10} with the bottom site at index 1 set to 150 gives {1860, 150}.
    // The neighbour never goes below 0.
    const int other = index == 0 ? 1 : index - 1;
    sizes[other] = std::max(0, sizes[other] + sizes[index] - size);
    sizes[index] = size;
    splitter->setSizes(sizes);
}

}  // namespace

// Creates the result windows over the left, bottom and right dock sites and hands them callbacks
// into this window. fTreePopup is used directly, so it must already exist. fTextPopup is created
// here, so nothing may use it before this runs. fChart and fChartPopup are read only when a
// callback fires.
void TFMain::ConnectResultWindows() {
    fResults =
        new TResultWindows(fWorkspace->GlobalSetup, fLeft->dockLeft, fDockBottom, fDockRight, this);
    fResults->RelayoutGraphBoxes = [this] { RefreshGraphBoxes(); };
    fResults->ShowDockingTab = [this] {
        SetLeftMinimised(false);
        fLeft->SelectTab(fLeft->tabDockStack);
    };
    fResults->ShowStatisticsTab = [this] {
        if (ActiveTimeSerieProject()) fLeft->SelectTab(fLeft->tabStatistic);
    };
    fResults->Changed = [this] { UpdateCommandStates(); };
    fResults->Messages = fMessages;
    fResults->SiteAt = [this](const QPoint& at) {
        // Site numbers are 1 for bottom, 2 for right and 0 for left. A hidden site never takes a
        // drop. The order of the checks decides overlaps: bottom wins over right, and right wins
        // over left.
        if (fDockBottom->isVisible() && DropArea(fDockBottom, Qt::BottomEdge).contains(at))
            return 1;
        if (fDockRight->isVisible() && DropArea(fDockRight, Qt::RightEdge).contains(at)) return 2;
        if (fLeft->isVisible() && DropArea(fLeft, Qt::LeftEdge).contains(at)) return 0;
        return kNoDockSite;
    };
    fResults->GraphPressed = [this](TTimeSerie* t, TKVGraph* g, Qt::MouseButton button,
                                    const QPoint& at) {
        if (button == Qt::RightButton) fChartPopup->ShowGraphPopup(t, g, at);
    };
    fResults->GraphMouseMove = [this](double x, double y) {
        ShowHint(QString::fromStdString("x=" + FormatFixed(x, 3) + ", y=" + FormatFixed(y, 3)));
    };
    connect((*fCommands)["MCloseAllProjectWindows"], &QAction::triggered, this,
            [this] { fResults->CloseAllResultWindows(); });
    connect((*fCommands)["MExportData"], &QAction::triggered, this,
            [this] { fChart->ExportData(); });
    fTreePopup->OpenTextWindow = [this](const QString& text) {
        fResults->OpenTextWindow(ActiveTimeSerieProject(), text, kNoDockSite);
    };
    // Finds the serie again by key in the active project and does nothing when there is no project
    // or the key names no serie. With `dock` the window goes to the global default dock panel;
    // otherwise it gets kNoDockSite.
    fTreePopup->CopyToWindow = [this](const std::string& key, bool dock) {
        TProject* project = ActiveTimeSerieProject();
        TTimeSerie* t = project ? project->TimeSeries.FindTimeSerie(key) : nullptr;
        if (!t) return;
        const int site =
            dock ? static_cast<int>(fWorkspace->GlobalSetup.DefaultDockPanel()) : kNoDockSite;
        fResults->OpenTreeWindow(*project, *t, site);
        fResults->RevealSite(site);
    };
    fTextPopup = new TTextPopup(this);
    fTextPopup->Print = [this](const QString& text) { TPrintCommands::Of(*this).PrintText(text); };
    fTextPopup->OpenTextWindow = [this](const QString& text, bool dock) {
        const int site =
            dock ? static_cast<int>(fWorkspace->GlobalSetup.DefaultDockPanel()) : kNoDockSite;
        fResults->OpenTextWindow(ActiveTimeSerieProject(), text, site);
        fResults->RevealSite(site);
    };
    // Each new window gets the popup for the views it contains, chosen by its class. A compare
    // window gets the tree popup on both its data and statistics views; any other class gets no
    // popup.
    fResults->Opened = [this](TFStayUp& window) {
        if (auto* text = qobject_cast<TFStayUp_Text*>(&window)) fTextPopup->Attach(*text->Memo());
        if (auto* tree = qobject_cast<TFStayUp_Tree*>(&window))
            fTreePopup->Attach(*tree->Values()->View());
        if (auto* compare = qobject_cast<TFStayUp_Compare*>(&window)) {
            fTreePopup->Attach(*compare->Data());
            fTreePopup->Attach(*compare->Statistics());
        }
    };
}

QString TFMain::ModelText(const TTimeSerie* timeSerie) const {
    return ModelReportText(timeSerie);
}

// Runs only for a time serie page that has a first graph box. Each saved extent above 0 is applied
// to its site through its splitter, and a 0 leaves that site as it is. Then the saved windows
// reopen, each tied to the page's graph box that holds its time serie.
void TFMain::RestoreResultWindows(TProjectPage& page) {
    TProject* project = page.TimeSerieProject();
    if (!project || !page.GraphBox(true)) return;
    const TDockSiteSize& sizes = project->Workspace.DockSiteSize;
    if (sizes.Left > 0) SetSplitterSize(fLeft, static_cast<int>(sizes.Left));
    if (sizes.Bottom > 0) SetSplitterSize(fDockBottom, static_cast<int>(sizes.Bottom));
    if (sizes.Right > 0) SetSplitterSize(fDockRight, static_cast<int>(sizes.Right));
    fResults->Restore(
        *project, [&page](const TTimeSerie* t) { return page.GraphBoxHolding(t); },
        project->Workspace.Windows);
}

// Stores the extents in left, bottom, right order, the order RestoreResultWindows reads them back,
// and stores the open windows of this project.
void TFMain::CaptureResultWindows(TProject& project) {
    project.Workspace.DockSiteSize = {SplitterSize(fLeft), SplitterSize(fDockBottom),
                                      SplitterSize(fDockRight)};
    project.Workspace.Windows = fResults->Capture(project);
}

}  // namespace qv
