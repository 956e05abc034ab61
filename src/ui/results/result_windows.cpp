/*
 * Keeps the list of open result windows and moves them between three dock sites (0 left, 1 bottom,
 * 2 right) and floating. Every window opened goes through Adopt, which wires its signals back
 * here, sizes it from the screen and settings, records it, and then docks or floats it. Docking
 * runs Undock, BecomeDocked, AddClient, then SiteReceived; leaving a site runs SiteLost, then
 * RemoveClient. Side sites therefore grow on their first window and shrink to 10 pixels when they
 * lose their last one. Capture and Restore turn a project's windows into saved states and back.
 */
#include "ui/results/result_windows.h"

#include <algorithm>

#include <QScreen>
#include <QSplitter>

#include "base/message_sink.h"
#include "project/project.h"
#include "project/view_models/residual_charts.h"
#include "project/view_models/serie_compare.h"
#include "series/data_serie.h"
#include "series/time_serie.h"
#include "settings/result_window_size.h"
#include "settings/setup.h"
#include "ui/charts/graph_box.h"
#include "ui/charts/kv_graph.h"
#include "ui/results/compare_window.h"
#include "ui/results/dock_site.h"
#include "ui/results/residuals_window.h"
#include "ui/results/stay_up.h"

namespace qv {
namespace {

// The width (or height) of a site inside the splitter that holds it.
int SiteSize(TDockSitePanel* site) {
    auto* splitter = qobject_cast<QSplitter*>(site->parentWidget());
    // A site that is not directly inside a splitter reports 0, and so does an index of −1, because
    // value() returns 0 for it.
    if (!splitter) return 0;
    return splitter->sizes().value(splitter->indexOf(site));
}

void SetSiteSize(TDockSitePanel* site, int size) {
    auto* splitter = qobject_cast<QSplitter*>(site->parentWidget());
    if (!splitter) return;
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(site);
    // Needs at least two panes, since the size is taken from or given back to a neighbour.
    if (index < 0 || index >= sizes.size() || sizes.size() < 2) return;
    // The first pane trades with the second pane, and any other pane trades with the one before
    // it. For example, sizes {600, 10} with index 1 set to 200 give the other pane max(0,
    // 600+10−200) = 410, so the result is {410, 200}.
    const int other = index == 0 ? 1 : index - 1;
    sizes[other] = std::max(0, sizes[other] + sizes[index] - size);
    sizes[index] = size;
    splitter->setSizes(sizes);
}

// The sizes a small site grows to when its first window arrives. The right
// site is wide enough for a window's bar and a readable chart.
constexpr int kBottomSiteHeight = 200;
constexpr int kRightSiteWidth = 300;

int SiteOfState(const TResultWindowState& state) {
    // Floating states map to kNoDockSite. A docked state keeps parent 1 or 2, and any other parent
    // value falls back to the left site 0.
    if (!state.Docked) return kNoDockSite;
    return state.DockParent == 1 || state.DockParent == 2 ? state.DockParent : 0;
}

}  // namespace

TResultWindows::TResultWindows(const TSetup& global, TDockSitePanel* left, TDockSitePanel* bottom,
                               TDockSitePanel* right, QWidget* owner)
    : QObject(owner), fGlobal(global), fSites{left, bottom, right}, fOwner(owner) {}

TDockSitePanel* TResultWindows::Site(int code) const {
    // Codes outside 0..2 give null, which every caller treats as "float" or "ignore".
    return code >= 0 && code <= 2 ? fSites[code] : nullptr;
}

TFStayUp* TResultWindows::Adopt(TFStayUp* window, int site) {
    connect(window, &TFStayUp::Closing, this,
            [this](TFStayUp* w) { WindowClosing(w, !fClosingAll); });
    connect(window, &QObject::destroyed, this, [this, window] {
        // A window deleted without being closed (with its owner) leaves the list too.
        std::erase(fWindows, window);
    });
    connect(window, &TFStayUp::DockRequested, this,
            [this](TFStayUp* w, int code) { DockResultWindow(*w, code); });
    connect(window, &TFStayUp::FloatRequested, this,
            [this](TFStayUp* w, const QPoint& at) { FloatResultWindow(*w, at); });
    connect(window, &TFStayUp::Dropped, this, [this](TFStayUp* w, const QPoint& at) {
        // With no SiteAt hook, or a drop point outside every site, the code has no site and the
        // drop is ignored.
        const int code = SiteAt ? SiteAt(at) : kNoDockSite;
        if (Site(code)) DockResultWindow(*w, code);
    });
    const QScreen* screen =
        fOwner && fOwner->screen() ? fOwner->screen() : QGuiApplication::primaryScreen();
    const QSize own = window->size();
    // With no screen available, the window keeps the size it was built with.
    if (screen) {
        const QSize area = screen->geometry().size();
        const TWindowSize size =
            ResultWindowSize({area.width(), area.height()}, fGlobal.StayUpWidth,
                             fGlobal.StayUpHeight, {own.width(), own.height()});
        window->resize(size.Width, size.Height);
    }
    fWindows.push_back(window);
    // Opened runs before the window is docked or shown.
    if (Opened) Opened(*window);
    // A code that names no site floats the window.
    if (Site(site)) {
        DockResultWindow(*window, site);
    } else {
        PlaceFloating(*window);
        window->show();
    }
    if (Changed) Changed();
    return window;
}

TFStayUp* TResultWindows::OpenGraphWindow(TProject& project, const TKVGraph& chart, int site,
                                          TTimeSerie* timeSerie) {
    auto* window = new TFStayUp_Graph(project, timeSerie, chart, fOwner);
    TKVGraph* graph = window->Graph();
    connect(graph, &TKVGraph::Pressed, window,
            [this, window, graph](Qt::MouseButton button, const QPoint& at) {
                if (GraphPressed) GraphPressed(window->CurrentTimeSerie(), graph, button, at);
            });
    connect(graph, &TKVGraph::MousePosition, window, [this](double x, double y) {
        if (GraphMouseMove) GraphMouseMove(x, y);
    });
    return Adopt(window, site);
}

TFStayUp* TResultWindows::OpenTreeWindow(TProject& project, TTimeSerie& timeSerie, int site) {
    return Adopt(new TFStayUp_Tree(project, timeSerie, project.Setup, fOwner), site);
}

TFStayUp* TResultWindows::OpenTextWindow(TProject* project, const QString& text, int site) {
    auto* window = new TFStayUp_Text(project, text, fOwner);
    return Adopt(window, site);
}

TFStayUp* TResultWindows::OpenCompareWindow(TProject& project, TDataSerie& first, int site,
                                            TDataSerie& second) {
    TSerieComparison comparison =
        CompareDataSeries(first, second, project.Setup, project.TimeSeries.Messages());
    // A refusal is shown as information if a message sink is set, otherwise silently, and no
    // window is opened.
    if (!comparison.Refusal.empty()) {
        if (Messages) Messages->ShowInformation(comparison.Refusal);
        return nullptr;
    }
    return Adopt(new TFStayUp_Compare(project, std::move(comparison), first.GetKey(),
                                      second.GetKey(), fOwner),
                 site);
}

TFStayUp* TResultWindows::OpenResidualsWindow(TProject& project, TTimeSerie& timeSerie, int site) {
    std::unique_ptr<TTimeSeries> charts =
        MakeResidualCharts(timeSerie, project.Setup, project.TimeSeries.Messages());
    // When no residual charts can be made, no window opens and null is returned.
    if (!charts) return nullptr;
    return Adopt(new TFStayUp_Residuals(project, timeSerie, std::move(charts), fOwner), site);
}

void TResultWindows::Undock(TFStayUp& window, bool relayout) {
    // Undocking a floating window does nothing.
    TDockSitePanel* site = Site(window.DockSite());
    if (!site) return;
    // SiteLost runs before RemoveClient because it tests ClientCount() == 1 while the leaving
    // window is still counted.
    SiteLost(window.DockSite(), relayout);
    site->RemoveClient(&window);
}

void TResultWindows::PlaceFloating(TFStayUp& window) const {
    if (!fOwner) return;
    const QRect owner = fOwner->geometry();
    // Counts the other floating windows, so each new one is placed according to how many are
    // already out.
    const int floating =
        static_cast<int>(std::count_if(fWindows.begin(), fWindows.end(), [&](const TFStayUp* w) {
            return w != &window && !w->Docked();
        }));
    const TWindowRect at =
        FloatingWindowPlace({owner.x(), owner.y(), owner.width(), owner.height()},
                            {window.width(), window.height()}, floating);
    window.move(at.X, at.Y);
}

void TResultWindows::DockResultWindow(TFStayUp& window, int code) {
    TDockSitePanel* site = Site(code);
    // Docking into the site the window already uses, or into a code with no site, does nothing.
    if (!site || window.DockSite() == code) return;
    Undock(window, true);
    window.BecomeDocked(site, code);
    site->AddClient(&window);
    SiteReceived(code);
    if (fGlobal.ActivateLeftDockForDocking && ShowDockingTab) ShowDockingTab();
}

void TResultWindows::RevealSite(int code) {
    // Only the left site has a tab to bring forward.
    if (code == 0 && ShowDockingTab) ShowDockingTab();
}

void TResultWindows::FloatResultWindow(TFStayUp& window, const QPoint& at) {
    if (!window.Docked()) return;
    Undock(window, true);
    window.BecomeFloating(at);
}

void TResultWindows::WindowClosing(TFStayUp* window, bool relayout) {
    // A window that is not in the list is ignored, so a second close of the same window is
    // harmless.
    if (std::find(fWindows.begin(), fWindows.end(), window) == fWindows.end()) return;
    Undock(*window, relayout);
    std::erase(fWindows, window);
    if (Changed) Changed();
}

void TResultWindows::CloseAllResultWindows() {
    fClosingAll = true;
    // Works on a copy because each close removes the window from fWindows through Closing.
    const std::vector<TFStayUp*> windows = fWindows;
    for (TFStayUp* window : windows) window->close();
    fClosingAll = false;
}

void TResultWindows::CloseProjectWindows(const TProjectAncestor& project) {
    const std::vector<TFStayUp*> windows = fWindows;
    for (TFStayUp* window : windows)
        if (window->Project == &project) window->close();
}

void TResultWindows::SiteReceived(int code) {
    TDockSitePanel* site = Site(code);
    if (!site) return;
    site->ShowEmpty(false);
    // The bottom site grows to 200 only when it is 10 pixels or less. The right site grows to 300
    // only at 20 or less, and graph boxes are laid out again only for its first window.
    if (code == 1 && SiteSize(site) <= 10) SetSiteSize(site, kBottomSiteHeight);
    if (code == 2) {
        if (SiteSize(site) <= 20) SetSiteSize(site, kRightSiteWidth);
        if (site->ClientCount() == 1 && RelayoutGraphBoxes) RelayoutGraphBoxes();
    }
}

void TResultWindows::SiteLost(int code, bool relayout) {
    TDockSitePanel* site = Site(code);
    // Only the departure of the last client counts. The left site never shrinks; it may bring the
    // statistics tab forward instead.
    if (!site || site->ClientCount() != 1) return;
    site->ShowEmpty(true);
    if (code == 0) {
        if (fGlobal.StatisticsWhenDockStackIsEmpty && ShowStatisticsTab) ShowStatisticsTab();
        return;
    }
    SetSiteSize(site, 10);
    if (relayout && RelayoutGraphBoxes) RelayoutGraphBoxes();
}

std::vector<TResultWindowState> TResultWindows::Capture(const TProject& project) const {
    std::vector<TResultWindowState> states;
    for (const TFStayUp* window : fWindows) {
        if (window->Project != &project) continue;
        TResultWindowState s;
        s.StayUpType = window->StayUpType;
        s.Key = window->Key();
        if (const auto* text = qobject_cast<const TFStayUp_Text*>(window))
            s.Text = text->Text().toStdString();
        if (const auto* compare = qobject_cast<const TFStayUp_Compare*>(window)) {
            s.Key1 = compare->Key1();
            s.Key2 = compare->Key2();
        }
        s.Docked = window->Docked();
        // Floating windows store DockParent 0, and SiteOfState reads them through Docked, not
        // through this value.
        s.DockParent = s.Docked ? window->DockSite() : 0;
        s.X = window->x();
        s.Y = window->y();
        s.Width = window->width();
        s.Height = window->height();
        states.push_back(std::move(s));
    }
    return states;
}

void TResultWindows::Restore(TProject& project,
                             const std::function<TGraphBox*(const TTimeSerie*)>& boxOf,
                             const std::vector<TResultWindowState>& states) {
    for (const TResultWindowState& s : states) {
        // Each state is tried separately. States whose series no longer exist are skipped by
        // continue.
        try {
            const int site = SiteOfState(s);
            TFStayUp* window = nullptr;
            if (s.StayUpType == kStayUpGraph || s.StayUpType == kStayUpTree) {
                TTimeSerie* t = project.TimeSeries.FindTimeSerie(s.Key);
                if (!t) continue;
                if (s.StayUpType == kStayUpTree) {
                    window = OpenTreeWindow(project, *t, site);
                } else {
                    TGraphBox* box = boxOf(t);
                    if (!box) continue;
                    TKVGraph chart;
                    chart.SetChart(box->BuildChart(*t), t->GraphSetting);
                    window = OpenGraphWindow(project, chart, site, t);
                }
            } else if (s.StayUpType == kStayUpText) {
                window = OpenTextWindow(&project, QString::fromStdString(s.Text), site);
            } else if (s.StayUpType == kStayUpCompare) {
                TDataSerie* first = project.TimeSeries.FindDataSerie(s.Key1);
                TDataSerie* second = project.TimeSeries.FindDataSerie(s.Key2);
                if (first && second) window = OpenCompareWindow(project, *first, site, *second);
            } else if (s.StayUpType == kStayUpResiduals) {
                if (TTimeSerie* t = project.TimeSeries.FindTimeSerie(s.Key))
                    window = OpenResidualsWindow(project, *t, site);
            }
            // Saved geometry is applied only to floating windows. Width and height are clamped to
            // 1..100000, so a saved width of 0 becomes 1.
            if (window && !window->Docked()) {
                window->move(static_cast<int>(s.X), static_cast<int>(s.Y));
                window->resize(static_cast<int>(std::clamp(s.Width, 1LL, 100000LL)),
                               static_cast<int>(std::clamp(s.Height, 1LL, 100000LL)));
            }
        } catch (const std::exception&) {
            // A window that cannot be made again is left out; the others are restored.
        }
    }
    // Side sites that ended up with no windows after the restore are shrunk.
    ShrinkEmptySites();
}

void TResultWindows::ShrinkEmptySites() {
    bool shrunk = false;
    for (int code : {1, 2}) {
        TDockSitePanel* site = Site(code);
        // Sites that hold windows or are already 10 pixels or less are skipped. The left site is
        // never shrunk.
        if (!site || site->ClientCount() > 0 || SiteSize(site) <= 10) continue;
        site->ShowEmpty(true);
        SetSiteSize(site, 10);
        shrunk = true;
    }
    // Graph boxes are laid out again once at the end, and only if some site shrank.
    if (shrunk && RelayoutGraphBoxes) RelayoutGraphBoxes();
}

}  // namespace qv
