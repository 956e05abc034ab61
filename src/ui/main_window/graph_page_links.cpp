/*
 * Wires a time serie project's page to the main window by filling the callbacks of its graph boxes
 * and summary frame with lambdas that forward to the window's popups, hint bar, chart commands and
 * command states. It also connects each zoom frame's graph signals when the page opens one. The
 * lambdas that reach the page or a zoom hold it through a QPointer and do nothing once it is gone.
 * A section's settings button goes through a short timer to RecalculateSection, which reruns the
 * section and then refreshes the summary, the boxes showing that section and the zooms.
 */
#include "ui/main_window/graph_page_links.h"

#include <set>

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include "base/number_text.h"
#include "project/project.h"
#include "project/section_recalculation.h"
#include "series/section_code.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "settings/setup.h"
#include "ui/charts/graph_box.h"
#include "ui/charts/kv_graph.h"
#include "ui/charts/values_view.h"
#include "ui/charts/zoom_frame.h"
#include "ui/dialogs/progress_window.h"
#include "ui/main_window/chart_commands.h"
#include "ui/main_window/chart_popup.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/project_page.h"
#include "ui/main_window/user_dialogs.h"
#include "ui/results/frame_summary.h"
#include "ui/results/text_popup.h"
#include "ui/results/tree_list_view.h"
#include "ui/results/tree_popup.h"

namespace qv {
namespace {

// The sections whose header offers "Section settings..": the methods with a dialog.
bool SectionHasSettings(int code) {
    // Built once, on the first call, by the lambda; the listed codes are joined by the range 46
    // through 58, so 50 is found while 45 and 59 are not.
    static const std::set<int> codes = [] {
        std::set<int> c = {6, 8, 11, 15, 42, 43, 44, 61, 62, 63, 66, 67, 68};
        for (int code = 46; code <= 58; ++code) c.insert(code);
        return c;
    }();
    return codes.count(code) > 0;
}

}  // namespace

// The window is the QObject parent, so these links are destroyed with the window and the held
// reference never outlives it.
TGraphPageLinks::TGraphPageLinks(TFMain& window) : QObject(&window), fWindow(window) {}

void TGraphPageLinks::Connect(TProjectPage& page) {
    // Boxes and summary that exist now are linked at once; a zoom is linked only when the page
    // emits ZoomOpened for it.
    for (TGraphBox* box : page.GraphBoxes()) ConnectGraphBox(page, *box);
    if (TFrameSummary* summary = page.SummaryFrame()) ConnectSummary(page, *summary);
    connect(&page, &TProjectPage::ZoomOpened, this,
            [this](TZoomFrame* frame) { ConnectZoom(frame); });
}

void TGraphPageLinks::ShowMousePosition(double x, double y) {
    // Builds the hint "x=…, y=…" from both coordinates, each passed to FormatFixed with 3.
    fWindow.ShowHint(QString::fromStdString("x=" + FormatFixed(x, 3) + ", y=" + FormatFixed(y, 3)));
}

void TGraphPageLinks::ConnectGraphBox(TProjectPage& page, TGraphBox& box) {
    // The callbacks stay in the box and may run after the page is gone; the QPointer turns null
    // then, and the checks below rely on that.
    const QPointer<TProjectPage> guarded(&page);
    box.Messages = &fWindow.Messages();
    box.OnSelectTimeSerie = [this, guarded](TTimeSerie* t) {
        // The serie is selected only when the box belongs to the active page; the command states
        // are updated either way.
        if (guarded && guarded == fWindow.ActivePage()) fWindow.SelectTimeSerie(t);
        fWindow.UpdateCommandStates();
    };
    box.OnGraphMouseMove = [this](double x, double y) { ShowMousePosition(x, y); };
    box.OnGraphMouseLeave = [this] { fWindow.ShowHint({}); };
    box.OnGraphPopup = [this](TTimeSerie* t, TKVGraph* g, const QPoint& at) {
        fWindow.ChartPopup().ShowGraphPopup(t, g, at);
    };
    box.OnActionsOnTimeSerie = [this](TTimeSerie* t, TKVGraph* g, const QPoint& at) {
        // The menu is prepared for this serie and graph first, then popped up at the point.
        fWindow.ChartPopup().PrepareGraphBoxPopup(t, g)->popup(at);
    };
    box.OnGraphTitlePressed = [this](TTimeSerie* t, TKVGraph* g) {
        // The chart is remembered first, because GraphIntoWindow works on what was remembered.
        fWindow.Chart().Remember(t, g);
        fWindow.Chart().GraphIntoWindow(false);
    };
    box.OnValuesMade = [this](TValuesView& values) { fWindow.TreePopup().Attach(*values.View()); };
    box.IsProjectBusy = [this] { return fWindow.Progress().WorkRunning(); };
    // The box is captured by reference; this callback is stored in that same box.
    box.OnPrintSection = [this, &box](int code, const QPoint& at) {
        fWindow.ChartPopup().ShowPrintSectionPopup(box, code, at);
    };
    ConnectSectionButtons(page, box);
}

void TGraphPageLinks::ConnectSectionButtons(TProjectPage& page, TGraphBox& box) {
    box.OnSectionSettingsEnabled = [](int code) { return SectionHasSettings(code); };
    box.OnSectionSettings = [this](int code) {
        // The dialog opens once the click has been handled.
        fPendingSectionCode = code;
        // The code is kept in a member and read when the timer fires, 100 ms later, after the
        // click has returned.
        QTimer::singleShot(100, this, [this] { RecalculateSection(fPendingSectionCode); });
    };
    // Whether the box has these sections is read once, here; later changes to its sections do not
    // reach the two lambdas below.
    const bool regression = box.Sections.Find(Section::Regression) != nullptr;
    const bool boxJenkins = box.Sections.Find(Section::BoxJenkins) != nullptr;
    box.OnFocusSummaryEnabled = [regression, boxJenkins] { return regression || boxJenkins; };
    box.OnFocusSummary = [guarded = QPointer<TProjectPage>(&page), regression] {
        if (!guarded) return;
        QTabWidget* inner = guarded->InnerPages();
        // Every inner page tagged as the summary page is made current; with more than one, the
        // last wins.
        for (int i = 0; i < inner->count(); ++i)
            if (PageTag(inner->widget(i)) == kTagSummaryPage) inner->setCurrentIndex(i);
        // The order of the models the page shows.
        if (TFrameSummary* summary = guarded->SummaryFrame())
            summary->ShowOrderOf(regression ? TModelGroup::Regression : TModelGroup::AR);
    };
}

void TGraphPageLinks::RecalculateSection(int code) {
    TProject* project = fWindow.ActiveTimeSerieProject();
    // Needs an active time serie project with a root serie; otherwise nothing happens.
    if (!project || !project->RootTimeSerie()) return;
    // A stopped recalculation puts back these settings with the old results.
    TSetup previous(project->Setup.Environment());
    project->Setup.CopyTo(previous);
    // A dialog that returns false leaves the project unchanged and unmarked.
    if (!fWindow.Dialogs().RunSectionSetting(*project, code)) return;
    // Pending events are handled before the recalculation starts.
    QApplication::processEvents();
    // A recalculation that returns false leaves the charts, the summary and the modified flag
    // alone.
    if (!qv::RecalculateSection(*project, code, previous)) return;
    // The section's charts were made again: nothing may keep the old ones.
    fWindow.Chart().Forget();
    if (TProjectPage* page = fWindow.PageOf(*project)) {
        if (TFrameSummary* summary = page->SummaryFrame()) summary->RefillAll();
        for (TGraphBox* box : page->GraphBoxes())
            if (box->Sections.Find(code)) box->Rebuild();
        for (TZoomFrame* zoom : page->ZoomFrames())
            if (!zoom->Shows(project->TimeSeries.FindTimeSerie(zoom->Key()))) page->CloseZoom(zoom);
    }
    project->SetModified();
    fWindow.UpdateCommandStates();
}

void TGraphPageLinks::ConnectSummary(TProjectPage& page, TFrameSummary& frame) {
    for (TTreeListView* tree : frame.Trees()) fWindow.TreePopup().Attach(*tree);
    fWindow.TextPopup().Attach(*frame.ReportBox());
    fWindow.TextPopup().Attach(*frame.UsedCriteriaBox());
    frame.OnProjectModified = [this] { fWindow.UpdateCommandStates(); };
    const QPointer<TProjectPage> guarded(&page);
    frame.OnLocateTimeSerie = [this, guarded](const std::string& key) {
        if (guarded) LocateTimeSerie(*guarded, key);
    };
}

bool TGraphPageLinks::LocateTimeSerie(TProjectPage& page, const std::string& key) {
    TProject* project = page.TimeSerieProject();
    // No project, or no serie for the key, gives false.
    const TTimeSerie* timeSerie = project ? project->TimeSeries.FindTimeSerie(key) : nullptr;
    if (!timeSerie) return false;
    for (TGraphBox* box : page.GraphBoxes()) {
        // Boxes are tried in the page's order; the first one that holds the serie and can locate
        // it ends the search.
        if (!box->HoldsTimeSerie(timeSerie)) continue;
        // A box that was never shown is laid out first, so that it can scroll to the chart.
        QTabWidget* inner = page.InnerPages();
        for (int i = 0; i < inner->count(); ++i)
            if (inner->widget(i)->isAncestorOf(box)) inner->setCurrentIndex(i);
        // Empty section geometry means the box has not been laid out yet, so it is rebuilt before
        // locating.
        if (box->Geometry().Sections.empty()) box->Rebuild();
        // A box that cannot locate the serie does not end the search; the next box is tried.
        if (box->LocateTimeSerie(timeSerie)) return true;
    }
    return false;
}

void TGraphPageLinks::ConnectZoom(TZoomFrame* frame) {
    fWindow.TreePopup().Attach(*frame->Values()->View());
    TKVGraph* graph = frame->Graph();
    const QPointer<TZoomFrame> guarded(frame);
    connect(
        graph, &TKVGraph::Pressed, this, [this, guarded](Qt::MouseButton button, const QPoint& at) {
            // Only the right button opens the popup, and only while the zoom frame still exists.
            if (guarded && button == Qt::RightButton)
                fWindow.ChartPopup().ShowGraphPopup(&guarded->TimeSerie(), guarded->Graph(), at);
        });
    connect(graph, &TKVGraph::MousePosition, this,
            [this](double x, double y) { ShowMousePosition(x, y); });
}

void TGraphPageLinks::RestoreZooms(TProjectPage& page) {
    TProject* project = page.TimeSerieProject();
    // Nothing happens unless the project's workspace kept a zoom page.
    if (!project || !project->Workspace.HasZoomPage) return;
    for (const std::string& key : project->Workspace.ZoomKeys) {
        if (key.empty()) continue;
        TTimeSerie* t = project->TimeSeries.FindTimeSerie(key);
        TGraphBox* box = page.GraphBoxHolding(t);
        // Keys with no graph box holding their serie are skipped, so the serie is dereferenced
        // only when a box holds it.
        if (!box) continue;
        TKVGraph chart;
        // The zoom's chart is built from the box's chart for the serie, with the serie's own graph
        // settings.
        chart.SetChart(box->BuildChart(*t), t->GraphSetting);
        page.ZoomTimeSerie(*t, chart, false);  // restored without bringing each to front
    }
}

}  // namespace qv
