// Result windows: the graph, value table and text windows opened from the
// popups, their first size, docking into the three sites and floating again,
// closing, and the windows a saved project brings back.

#include <stdexcept>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "project/import/txt_rows.h"
#include "project/view_models/value_table.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "settings/setup.h"
#include "ui/charts/graph_box.h"
#include "ui/charts/kv_graph.h"
#include "ui/charts/values_view.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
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

// Every test first shows the main window at 1400 by 900, so window sizes and dock-site widths are
// measured on a laid-out window.
class ResultWindows : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ShowWindow(1400, 900);
    }

    // A project of 24 values, saved by a workspace of its own.
    QString WriteProject(const std::string& name) {
        // Value i is 50 + (7i mod 11) + i; for example, i = 2 gives 50 + 3 + 2 = 55.
        return WriteSavedProject(Path(name), {24, [](int i) { return 50.0 + (i * 7) % 11 + i; }});
    }

    TProjectPage* Open(const std::string& name = "sales.tsp") {
        return OpenLaidOut(WriteProject(name));
    }

    // Returns the second chart shown in the active box together with its graph; at() throws if the
    // box shows fewer than two charts.
    std::pair<TTimeSerie*, TKVGraph*> SomeChart() {
        TGraphBox* box = window->ActiveGraphBox(false);
        EXPECT_TRUE(box);
        TTimeSerie* t = box->ShownTimeSeries().at(1);
        return {t, box->GraphOfTimeSerie(t)};
    }

    TResultWindows& Results() { return window->ResultWindows(); }
    TSetup& Global() { return window->Workspace().GlobalSetup; }
    TDockSitePanel* Site(int code) { return Results().Site(code); }
    // A site's size is its share of the parent splitter, or 0 when the site is not in that
    // splitter.
    static int SiteSize(TDockSitePanel* site) {
        auto* splitter = qobject_cast<QSplitter*>(site->parentWidget());
        return splitter->sizes().value(splitter->indexOf(site));
    }
};

TEST_F(ResultWindows, GraphWindowFromTheChartPopupIsAFloatingCopyOnWhite) {
    // With StayUpWidth 4, a new window is 4/10 of the screen width; on a 1920-wide screen that is
    // 768.
    Global().StayUpWidth = 4;
    Global().StayUpHeight = 0;
    ASSERT_TRUE(Open());
    const auto [t, graph] = SomeChart();
    ASSERT_TRUE(graph);
    QMenu* popup = window->PrepareGraphPopup(t, graph);
    QAction* copyTo = popup->findChild<QMenu*>("PopupGraph_CopyTo")->menuAction();
    EXPECT_TRUE(copyTo->isEnabled());
    // Close all project windows is enabled only while result windows are open, which is checked
    // before, during and after.
    EXPECT_FALSE(window->Commands()["MCloseAllProjectWindows"]->isEnabled());
    // ..window opens a floating copy of the chart that stays on top.
    MenuItem(popup, "..window")->trigger();

    ASSERT_EQ(Results().CountResultWindows(), 1);
    auto* stayUp = qobject_cast<TFStayUp_Graph*>(Results().Windows()[0]);
    ASSERT_TRUE(stayUp);
    EXPECT_EQ(stayUp->StayUpType, kStayUpGraph);
    EXPECT_EQ(stayUp->TimeSerie, t);
    EXPECT_FALSE(stayUp->Docked());
    EXPECT_TRUE(stayUp->isWindow());
    EXPECT_TRUE(stayUp->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(stayUp->windowTitle(), QString::fromStdString(t->TitleName()));
    EXPECT_EQ(stayUp->Graph()->Description().Background, kColorWhite);
    EXPECT_EQ(stayUp->Graph()->Description().Series.size(), graph->Description().Series.size());
    // A new graph, not the page's own one.
    EXPECT_NE(stayUp->Graph(), graph);
    // The page still holds its own graph for t.
    EXPECT_EQ(window->ActiveGraphBox(false)->GraphOfTimeSerie(t), graph);
    const QSize screen = window->screen()->geometry().size();
    EXPECT_EQ(stayUp->width(), screen.width() * 4 / 10);
    EXPECT_TRUE(window->Commands()["MCloseAllProjectWindows"]->isEnabled());

    window->Commands()["MCloseAllProjectWindows"]->trigger();
    EXPECT_EQ(Results().CountResultWindows(), 0);
    EXPECT_FALSE(window->Commands()["MCloseAllProjectWindows"]->isEnabled());
}

TEST_F(ResultWindows, DataIntoTheRightDockStackWidensItAndClosingNarrowsIt) {
    Global().DefaultDockSite = 2;
    ASSERT_TRUE(Open());
    const auto [t, graph] = SomeChart();
    TDockSitePanel* right = Site(2);
    // An empty right site is at most 20 wide and shows its empty state.
    EXPECT_LE(SiteSize(right), 20);
    EXPECT_TRUE(right->EmptyShown());

    // The box popup's data action opens a value tree window docked in the default site 2, which
    // widens the site to 300.
    MenuItem(window->PrepareGraphBoxPopup(t, graph), "Data into dock stack..")->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 1);
    auto* data = qobject_cast<TFStayUp_Tree*>(Results().Windows()[0]);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->DockSite(), 2);
    EXPECT_FALSE(data->isWindow());
    EXPECT_EQ(data->parentWidget(), right);
    EXPECT_EQ(right->ClientCount(), 1);
    EXPECT_EQ(SiteSize(right), 300) << "wide enough for a chart";
    EXPECT_FALSE(right->EmptyShown());
    // The tree has one row for each row of the value table built from t and the project setup.
    const TValueTable table = FillValueTable(*t, window->ActiveTimeSerieProject()->Setup);
    EXPECT_EQ(data->Values()->View()->topLevelItemCount(), static_cast<int>(table.Rows.size()));

    data->close();
    // Events are processed after close, before the window count and the site are checked again.
    QApplication::processEvents();
    EXPECT_EQ(Results().CountResultWindows(), 0);
    EXPECT_EQ(right->ClientCount(), 0);
    EXPECT_EQ(SiteSize(right), 10);
    EXPECT_TRUE(right->EmptyShown());
}

TEST_F(ResultWindows, SitesLineUpTheirWindowsAndWindowsFloatAgain) {
    // With these settings, docking into site 0 switches the left pages to the dock stack tab, and
    // emptying site 0 switches them back to statistics.
    Global().ActivateLeftDockForDocking = true;
    Global().StatisticsWhenDockStackIsEmpty = true;
    ASSERT_TRUE(Open());
    TProject& project = *window->ActiveTimeSerieProject();
    TFStayUp* a = Results().OpenTextWindow(&project, "first", 1);
    TFStayUp* b = Results().OpenTextWindow(&project, "second", 1);
    TDockSitePanel* bottom = Site(1);
    // Docking into the bottom site 1 gives it a height of 200 and clears its empty caption.
    EXPECT_EQ(SiteSize(bottom), 200);
    EXPECT_EQ(bottom->EmptyCaption(), "");
    QApplication::processEvents();
    // Site 1 lines its windows up from the left, and site 0 below lines them up from the top.
    EXPECT_LT(a->geometry().right(), b->geometry().left());  // from the left
    EXPECT_EQ(a->y(), b->y());

    TFStayUp* c = Results().OpenTextWindow(&project, "third", 0);
    TFStayUp* d = Results().OpenTextWindow(&project, "fourth", 0);
    EXPECT_EQ(window->Left().pages->currentWidget(), window->Left().tabDockStack);
    QApplication::processEvents();
    EXPECT_LT(c->geometry().bottom(), d->geometry().top());  // from the top

    // Moving a docked window into another site, then floating it.
    Results().DockResultWindow(*b, 0);
    // After b moves from site 1 to site 0, the sites hold 1 and 3 windows; floating c, d and b
    // then empties site 0, which brings the statistics tab back, while all four windows stay open.
    EXPECT_EQ(bottom->ClientCount(), 1);
    EXPECT_EQ(Site(0)->ClientCount(), 3);
    Results().FloatResultWindow(*c, QPoint(40, 50));
    Results().FloatResultWindow(*d, QPoint(60, 70));
    Results().FloatResultWindow(*b, QPoint(80, 90));
    EXPECT_TRUE(b->isWindow());
    EXPECT_FALSE(b->Docked());
    EXPECT_EQ(Site(0)->ClientCount(), 0);
    EXPECT_EQ(Site(0)->EmptyCaption(), "< empty >");
    EXPECT_EQ(window->Left().pages->currentWidget(), window->Left().tabStatistic);
    EXPECT_EQ(Results().CountResultWindows(), 4);
}

TEST_F(ResultWindows, TextWindowIsReadOnlyFixedWidthWithoutWrap) {
    ASSERT_TRUE(Open());
    // Tab and newline are kept as given in the read-only, unwrapped, fixed-pitch memo.
    TFStayUp* w =
        Results().OpenTextWindow(window->ActiveTimeSerieProject(), "a\tb\nc", kNoDockSite);
    auto* text = qobject_cast<TFStayUp_Text*>(w);
    ASSERT_TRUE(text);
    EXPECT_EQ(w->windowTitle(), "Text");
    EXPECT_EQ(text->Text(), "a\tb\nc");
    EXPECT_TRUE(text->Memo()->isReadOnly());
    EXPECT_EQ(text->Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(text->Memo()->font().fixedPitch());
}

TEST_F(ResultWindows, ModelReportIntoATextWindow400High) {
    ASSERT_TRUE(Open());
    TTimeSerie* modelled = nullptr;
    // The callback returns true once it finds a chart with non-empty model text.
    TTimeSeries::ForEachTimeSerie(*window->ActiveTimeSerieProject()->RootTimeSerie(),
                                  [&](TTimeSerie& t) {
                                      if (!window->ModelText(&t).isEmpty()) modelled = &t;
                                      return modelled != nullptr;
                                  });
    ASSERT_TRUE(modelled);
    QMenu* popup = window->PrepareGraphPopup(modelled, nullptr);
    QAction* output = MenuItem(popup, "Output to text..");
    EXPECT_TRUE(output->isVisible());
    output->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 1);
    auto* text = qobject_cast<TFStayUp_Text*>(Results().Windows()[0]);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->Docked());
    // The report window floats at a height of 400, and its text uses newlines only, with no
    // carriage returns.
    EXPECT_EQ(text->height(), 400);
    EXPECT_EQ(text->Text(), window->ModelText(modelled));
    EXPECT_FALSE(text->Text().contains('\r'));
    EXPECT_GT(text->Text().count('\n'), 2);

    // A chart without a model offers no report.
    TTimeSerie* root = window->ActiveTimeSerieProject()->RootTimeSerie();
    // Preparing the same popup for the root, which has no model text, hides the action kept from
    // before.
    window->PrepareGraphPopup(root, nullptr);
    EXPECT_FALSE(output->isVisible());
}

TEST_F(ResultWindows, TreeCellTextIntoAFloatingTextWindowUnlessBlank) {
    ASSERT_TRUE(Open());
    TTreeListView* tree = window->Left().treeStatistics;
    ASSERT_GT(tree->topLevelItemCount(), 0);
    QTreeWidgetItem* group = tree->topLevelItem(0);
    ASSERT_GT(group->childCount(), 0);
    TTreePopup& popup = window->TreePopup();
    QAction* intoWindow = popup.Action("Text into window..");

    // The group row has no value: nothing opens.
    tree->setCurrentItem(group);
    // PopupColumn 1 makes the popup work on the value column.
    tree->PopupColumn = 1;
    popup.Prepare(*tree);
    // The action stays enabled on the group row; only triggering it finds the value blank and
    // opens nothing.
    EXPECT_TRUE(intoWindow->isEnabled());
    intoWindow->trigger();
    EXPECT_EQ(Results().CountResultWindows(), 0);

    QTreeWidgetItem* row = group->child(0);
    ASSERT_FALSE(row->text(1).trimmed().isEmpty());
    tree->setCurrentItem(row);
    popup.Prepare(*tree);
    intoWindow->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 1);
    auto* text = qobject_cast<TFStayUp_Text*>(Results().Windows()[0]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), row->text(1));
    EXPECT_FALSE(text->Docked());
}

TEST_F(ResultWindows, ClosingTheProjectClosesItsWindows) {
    ASSERT_TRUE(Open("one.tsp"));
    TProject* first = window->ActiveTimeSerieProject();
    Results().OpenTextWindow(first, "of the first", 2);
    ASSERT_TRUE(Open("two.tsp"));
    TProject* second = window->ActiveTimeSerieProject();
    ASSERT_NE(first, second);
    Results().OpenTextWindow(second, "of the second", kNoDockSite);
    // The active project is the second one; closing it closes only its floating window, and the
    // docked window of the first project stays.
    window->Commands()["MCloseProject"]->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 1);
    EXPECT_EQ(Results().Windows()[0]->Project, first);
}

TEST_F(ResultWindows, SavedProjectBringsItsWindowsBack) {
    // The graph window is moved and resized after opening, and its position is read after events
    // are processed; that position and size must come back after reopening.
    Global().StayUpWidth = 0;
    Global().StayUpHeight = 0;
    ASSERT_TRUE(Open());
    TProject* project = window->ActiveTimeSerieProject();
    const auto [t, graph] = SomeChart();
    const std::string key = t->GetKey();
    TFStayUp* g = Results().OpenGraphWindow(*project, *graph, kNoDockSite, t);
    g->move(120, 130);
    g->resize(333, 222);
    Results().OpenTreeWindow(*project, *t, 1);
    Results().OpenTextWindow(project, "line one\nline two", 0);
    QApplication::processEvents();
    const QPoint at = g->pos();
    project->SetModified();
    window->Commands()["MSaveProject"]->trigger();
    // Saving stores three window states in the project's workspace.
    ASSERT_EQ(project->Workspace.Windows.size(), 3u);
    window->Commands()["MCloseAllProjects"]->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 0);

    // Windows come back in opening order: the floating graph with its place and size, then the
    // tree docked in site 1 on the same chart key, then the text docked in site 0.
    ASSERT_TRUE(window->OpenProjectFile(QString::fromStdString(Path("sales.tsp"))));
    QApplication::processEvents();
    const std::vector<TFStayUp*>& back = Results().Windows();
    ASSERT_EQ(back.size(), 3u);
    TProject* reopened = window->ActiveTimeSerieProject();
    EXPECT_EQ(back[0]->StayUpType, kStayUpGraph);
    ASSERT_TRUE(back[0]->TimeSerie);
    EXPECT_EQ(back[0]->Key(), key);
    EXPECT_EQ(back[0]->Project, reopened);
    EXPECT_FALSE(back[0]->Docked());
    EXPECT_EQ(back[0]->pos(), at);
    EXPECT_EQ(back[0]->size(), QSize(333, 222));
    EXPECT_EQ(back[1]->StayUpType, kStayUpTree);
    EXPECT_EQ(back[1]->Key(), key);
    EXPECT_EQ(back[1]->DockSite(), 1);
    auto* text = qobject_cast<TFStayUp_Text*>(back[2]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "line one\nline two");
    EXPECT_EQ(back[2]->DockSite(), 0);
}

}  // namespace
}  // namespace qv
