// What a user does with the mouse and the keys: where floating result
// windows open, docking by dragging, the "..dock stack" commands showing the
// stack, the chart title bar, the value tables' popup, the shortcuts, Home
// and End on a graph page, and the wheel, zoom and pan over a chart.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "series/section_code.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "ui/charts/graph_box.h"
#include "ui/charts/kv_graph.h"
#include "ui/charts/values_view.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/project_page.h"
#include "ui/results/dock_site.h"
#include "ui/results/result_windows.h"
#include "ui/results/stay_up.h"
#include "ui/results/tree_list_view.h"
#include "ui/results/tree_popup.h"
#include "ui/saved_project.h"
#include "ui/window_fixture.h"

namespace qv {
namespace {

// Each test starts with a sales project opened by OpenSalesProject(48) and keeps its page, its
// time serie project and its graph box.
class WindowInteraction : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        page = OpenSalesProject(48);
        ASSERT_TRUE(page);
        project = window->ActiveTimeSerieProject();
        box = window->ActiveGraphBox(false);
    }

    TSetup& Global() { return window->Workspace().GlobalSetup; }
    TResultWindows& Results() { return window->ResultWindows(); }
    // Reads the size of a dock site from its splitter at the site's index; QList::value yields 0
    // when the site is not in the splitter.
    int SiteSize(int code) {
        TDockSitePanel* site = Results().Site(code);
        auto* splitter = qobject_cast<QSplitter*>(site->parentWidget());
        return splitter->sizes().value(splitter->indexOf(site));
    }
    // A chart of the scrolled part of the page, made.
    std::pair<TTimeSerie*, TGraphCell*> ScrolledChart() {
        // Returns the first shown serie that has a cell with a built graph and is not the
        // original-data chart. Both pointers are null when none qualifies, which the tests check
        // with ASSERT_TRUE.
        for (TTimeSerie* t : box->ShownTimeSeries())
            if (TGraphCell* cell = box->CellOf(t))
                if (!t->IsOriginalDataChart() && cell->Graph()) return {t, cell};
        return {nullptr, nullptr};
    }
    // Sends the event straight to the widget, converting the global point to local coordinates, so
    // no real cursor moves. buttons is the state held during the event and button is the one that
    // changed.
    static void Mouse(QWidget* widget, QEvent::Type type, const QPoint& global,
                      Qt::MouseButtons buttons, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent e(type, widget->mapFromGlobal(QPointF(global)), QPointF(global), button,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &e);
    }
    // Sends a vertical wheel event at the widget's centre; in Qt, 120 is one notch and a negative
    // delta turns the wheel towards the user.
    static void Wheel(QWidget* widget, int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        QWheelEvent e(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &e);
    }

    TProjectPage* page = nullptr;
    TProject* project = nullptr;
    TGraphBox* box = nullptr;
};

TEST_F(WindowInteraction, FloatingWindowsOpenOverTheWorkAreaOneBelowTheOther) {
    TFStayUp* first = Results().OpenTextWindow(project, "one", kNoDockSite);
    TFStayUp* second = Results().OpenTextWindow(project, "two", kNoDockSite);
    const QRect main = window->geometry();
    EXPECT_TRUE(main.contains(first->geometry())) << "inside the main window";
    EXPECT_GT(first->y(), main.y() + window->menuBar()->height()) << "below the menu";
    EXPECT_GT(first->x(), main.x() + 200) << "clear of the left area's top";
    // Each further floating window opens 24 pixels right and down from the previous one.
    EXPECT_EQ(second->pos(), first->pos() + QPoint(24, 24));
}

TEST_F(WindowInteraction, DraggingAFloatingWindowOntoASiteDocksIt) {
    TFStayUp* w = Results().OpenTextWindow(project, "drag me", kNoDockSite);
    QWidget* bar = w->Bar();
    const QPoint grab = bar->mapToGlobal(QPoint(5, 5));
    TDockSitePanel* bottom = Results().Site(1);
    const QPoint target = bottom->mapToGlobal(QPoint(bottom->width() / 2, bottom->height() / 2));
    // The first 30-pixel move starts the drag; the second move, to the site's centre, shows that
    // the window follows the bar.
    Mouse(bar, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    Mouse(bar, QEvent::MouseMove, grab + QPoint(30, 30), Qt::LeftButton);
    const QPoint moved = w->pos();
    Mouse(bar, QEvent::MouseMove, target, Qt::LeftButton);
    EXPECT_NE(w->pos(), moved) << "the window follows the bar";
    Mouse(bar, QEvent::MouseButtonRelease, target, Qt::NoButton);
    EXPECT_EQ(w->DockSite(), 1);
    // Dropping over the site docks the window there and sets the site's share of its splitter to
    // 200.
    EXPECT_EQ(SiteSize(1), 200);

    // Let go anywhere else it keeps floating.
    TFStayUp* other = Results().OpenTextWindow(project, "stay", kNoDockSite);
    QWidget* otherBar = other->Bar();
    const QPoint from = otherBar->mapToGlobal(QPoint(5, 5));
    // Releasing at this point leaves the window floating, so the point lies over no dock site.
    const QPoint centre = window->mapToGlobal(QPoint(700, 400));
    Mouse(otherBar, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Mouse(otherBar, QEvent::MouseMove, centre, Qt::LeftButton);
    Mouse(otherBar, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    EXPECT_FALSE(other->Docked());
}

TEST_F(WindowInteraction, DockStackCommandsShowTheStack) {
    // Site 0 is made the default while the left area is minimised and not activated for docking,
    // so only the command itself can bring back the left area and its dock stack tab.
    Global().DefaultDockSite = 0;
    Global().ActivateLeftDockForDocking = false;
    window->SetLeftMinimised(true);
    const auto [t, cell] = ScrolledChart();
    ASSERT_TRUE(t);
    MenuItem(window->PrepareGraphPopup(t, cell->Graph()), "..dock stack")->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 1);
    EXPECT_EQ(Results().Windows()[0]->DockSite(), 0);
    EXPECT_TRUE(window->Left().isVisible()) << "the left area comes back";
    EXPECT_EQ(window->Left().pages->currentWidget(), window->Left().tabDockStack);
}

TEST_F(WindowInteraction, AChartDockedOnTheRightKeepsItsBarBesideItsButtons) {
    Global().DefaultDockSite = 2;
    const auto [t, cell] = ScrolledChart();
    ASSERT_TRUE(t);
    MenuItem(window->PrepareGraphPopup(t, cell->Graph()), "..dock stack")->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 1);
    TFStayUp* w = Results().Windows()[0];
    // A 200-character title asks for more room than the site has.
    w->Bar()->setText(QString(200, 'W'));  // a name far longer than the site
    QApplication::processEvents();
    // The site grows to at least 300, yet the bar stays at least 40 wide, left of the dock
    // buttons, and the buttons stay inside the window.
    EXPECT_GE(SiteSize(2), 300);
    const QWidget* dock = w->findChild<QWidget*>("StayUpDock");
    ASSERT_TRUE(dock);
    EXPECT_GE(w->Bar()->width(), 40);
    EXPECT_LT(w->Bar()->geometry().right(), dock->geometry().left());
    EXPECT_LE(dock->geometry().right(), w->width());
}

TEST_F(WindowInteraction, ARightClickOnAChartTitleOpensNoWindowADoubleClickDoes) {
    const auto [t, cell] = ScrolledChart();
    ASSERT_TRUE(t);
    QWidget* title = cell->TitleBar();
    const QPoint at = title->mapToGlobal(QPoint(10, 5));
    // A right press and then a left press on the title open nothing but select the chart; only the
    // double click opens a floating graph window.
    Mouse(title, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    Mouse(title, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Results().CountResultWindows(), 0);
    EXPECT_EQ(box->SelectedTimeSerie, t) << "a click selects the chart";
    Mouse(title, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(Results().CountResultWindows(), 1);
    EXPECT_EQ(Results().Windows()[0]->StayUpType, kStayUpGraph);
    EXPECT_FALSE(Results().Windows()[0]->Docked());
}

TEST_F(WindowInteraction, ValueTablesAndTheDataSummaryHaveTheTreePopup) {
    Global().DefaultDockSite = 2;
    const auto [t, cell] = ScrolledChart();
    ASSERT_TRUE(t);
    // ShowPage(1) is called before the cell's value table is read; the table must have rows for
    // the popup to act on.
    cell->ShowPage(1);
    TTreeListView* values = cell->Values()->View();
    ASSERT_GT(values->topLevelItemCount(), 0);
    TTreePopup& popup = window->TreePopup();
    // A right-button press over the table opens the popup on it.
    const QPoint inside = values->viewport()->rect().center();
    // A right press on the viewport prepares the popup for that table; the menu is hidden
    // afterwards so the test can go on.
    QTest::mousePress(values->viewport(), Qt::RightButton, Qt::NoModifier, inside);
    EXPECT_EQ(popup.View(), values);
    popup.Menu()->hide();
    QMenu* copyTo = popup.Menu()->findChild<QMenu*>("PopupTree_CopyTo");
    EXPECT_TRUE(copyTo->menuAction()->isEnabled());
    // The popup's dock stack command opens a tree window for the same serie, docked at the default
    // site 2 set above.
    popup.Action("..dock stack")->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 1);
    auto* tree = qobject_cast<TFStayUp_Tree*>(Results().Windows()[0]);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Key(), t->GetKey());
    EXPECT_EQ(tree->DockSite(), 2);
    // The window's own table has the popup too.
    popup.Prepare(*tree->Values()->View());
    EXPECT_TRUE(copyTo->menuAction()->isEnabled());

    // The left statistics belong to a time serie; a data summary does not.
    popup.Prepare(*window->Left().treeStatistics);
    EXPECT_TRUE(copyTo->menuAction()->isEnabled());
    // After MNewData the data summary has rows, and over it the "Copy to" submenu is disabled.
    window->Commands()["MNewData"]->trigger();
    TTreeListView* summary = window->Left().treeDataStatistics;
    ASSERT_GT(summary->topLevelItemCount(), 0);
    QTest::mousePress(summary->viewport(), Qt::RightButton, Qt::NoModifier,
                      summary->viewport()->rect().center());
    EXPECT_EQ(popup.View(), summary);
    popup.Menu()->hide();
    EXPECT_FALSE(copyTo->menuAction()->isEnabled());
}

TEST_F(WindowInteraction, ShortcutsOfTheUsualCommands) {
    const std::pair<const char*, QKeySequence> shortcuts[] = {
        {"MNewData", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"MOpenProject", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"MUserGuide", QKeySequence(Qt::Key_F1)}};
    // Each command is looked up by name, and the name is streamed to show which shortcut failed.
    for (const auto& [name, key] : shortcuts)
        EXPECT_EQ(window->Commands()[name]->shortcut(), key) << name;
}

TEST_F(WindowInteraction, HomeAndEndGoToTheTopAndTheBottomOfThePage) {
    QScrollBar* bar = box->ScrollArea()->verticalScrollBar();
    // The page must scroll for Home and End to show any effect.
    ASSERT_GT(bar->maximum(), 0) << "a page longer than the window";
    QTest::keyClick(box, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(box, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(WindowInteraction, WheelScrollsThePageCtrlWheelZoomsTheChart) {
    const auto [t, cell] = ScrolledChart();
    ASSERT_TRUE(t);
    TKVGraph* graph = cell->Graph();
    QScrollBar* bar = box->ScrollArea()->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    // A plain wheel over a chart scrolls the page and leaves the chart's view unchanged.
    Wheel(graph, -120, Qt::NoModifier);
    EXPECT_GT(bar->value(), 0) << "the page scrolled";
    EXPECT_FALSE(graph->ViewChanged());
    // Over the original data above the sections as well.
    const int scrolled = bar->value();
    TGraphCell* original = box->CellOf(project->RootTimeSerie());
    ASSERT_TRUE(original && original->Graph());
    // The original-data chart above the sections also passes a plain wheel on to the page.
    Wheel(original->Graph(), -120, Qt::NoModifier);
    EXPECT_GT(bar->value(), scrolled);

    const QCPRange before = graph->xAxis->range();
    // With Ctrl held, a positive delta zooms in on the x axis and marks the view as changed.
    Wheel(graph, 120, Qt::ControlModifier);
    EXPECT_TRUE(graph->ViewChanged());
    EXPECT_LT(graph->xAxis->range().size(), before.size()) << "zoomed in";
    // A double click shows the whole chart again.
    QTest::mouseDClick(graph, Qt::LeftButton, Qt::NoModifier, graph->rect().center());
    EXPECT_FALSE(graph->ViewChanged());
    // The range returns to the one before zooming, within the few units in the last place that
    // EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(graph->xAxis->range().lower, before.lower);
    EXPECT_DOUBLE_EQ(graph->xAxis->range().upper, before.upper);
}

TEST_F(WindowInteraction, DraggingInsideAChartPansIt) {
    const auto [t, cell] = ScrolledChart();
    ASSERT_TRUE(t);
    TKVGraph* graph = cell->Graph();
    const QPoint from = graph->axisRect()->rect().center();
    // The test requires axis values at the centre of the axis rect before dragging from there.
    ASSERT_TRUE(graph->AxisValuesAt(from));
    const QCPRange before = graph->xAxis->range();
    // step is the axis value under the start pixel minus the value 40 pixels to its right. With x
    // growing to the right it is negative, so a drag of 40 pixels to the right should move the
    // range left by that amount.
    const double step =
        graph->xAxis->pixelToCoord(from.x()) - graph->xAxis->pixelToCoord(from.x() + 40);
    Mouse(graph, QEvent::MouseButtonPress, graph->mapToGlobal(from), Qt::LeftButton);
    Mouse(graph, QEvent::MouseMove, graph->mapToGlobal(from + QPoint(40, 0)), Qt::LeftButton);
    Mouse(graph, QEvent::MouseButtonRelease, graph->mapToGlobal(from + QPoint(40, 0)),
          Qt::NoButton);
    EXPECT_TRUE(graph->ViewChanged());
    // The tolerances scale with the range size, so the check holds at any data scale; the size
    // must stay the same because panning does not zoom.
    EXPECT_NEAR(graph->xAxis->range().lower, before.lower + step, 1e-9 * before.size());
    EXPECT_NEAR(graph->xAxis->range().size(), before.size(), 1e-9 * before.size());
}

}  // namespace
}  // namespace qv
