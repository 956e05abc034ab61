// The compare and residuals windows, the data of a chart into a new DATA
// project, the text popup, and every kind of window (and zoom) coming back
// with a saved project, whichever page its chart is on.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "project/data_project.h"
#include "project/view_models/serie_compare.h"
#include "series/data_serie.h"
#include "series/section_code.h"
#include "series/statistic_code.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "settings/setup.h"
#include "ui/charts/graph_box.h"
#include "ui/charts/kv_graph.h"
#include "ui/charts/zoom_frame.h"
#include "ui/dialogs/data_serie_selection_dialog.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/project_page.h"
#include "ui/results/compare_window.h"
#include "ui/results/dock_site.h"
#include "ui/results/residuals_window.h"
#include "ui/results/result_windows.h"
#include "ui/results/stay_up.h"
#include "ui/results/text_popup.h"
#include "ui/results/tree_list_view.h"
#include "ui/saved_project.h"
#include "ui/window_fixture.h"

namespace qv {
namespace {

// Each test starts from the sales project opened with 24 values, which is why the compare table
// and the new data projects below have 24 rows; page and project stay set for the whole test.
class CompareWindows : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        page = OpenSalesProject(24);
        // A failing ASSERT in SetUp ends it, and gtest then skips the test body, so no test runs
        // on a null page.
        ASSERT_TRUE(page);
        project = window->ActiveTimeSerieProject();
    }

    TSetup& Global() { return window->Workspace().GlobalSetup; }
    TResultWindows& Results() { return window->ResultWindows(); }
    // A dock site's size is its share of the parent splitter; QList::value turns an index of -1
    // (site not in that splitter) into 0 instead of reading out of range.
    int SiteSize(int code) {
        TDockSitePanel* site = Results().Site(code);
        auto* splitter = qobject_cast<QSplitter*>(site->parentWidget());
        return splitter->sizes().value(splitter->indexOf(site));
    }

    // The first chart of a section with its graph box, on whatever page.
    std::pair<TTimeSerie*, TGraphBox*> ChartIn(int section) {
        // The graph box is looked up on the page rather than taken from the first page, because a
        // section's charts can lie on any page.
        TTimeSerie* t = project->RootTimeSerie()->FirstInSection(section, true);
        return {t, page->GraphBoxHolding(t)};
    }
    // The chart popup opened on a time serie without a chart control.
    QMenu* Popup(TTimeSerie* t) { return window->PrepareGraphPopup(t, nullptr); }

    // The data serie selection answers with the first data serie of the time serie.
    void ChooseFirstSerieOf(const TTimeSerie* t) {
        // The hook answers every dialog: only a serie selection whose current choice belongs to t
        // is accepted, and anything else is rejected, so an unexpected dialog cannot go on with a
        // wrong serie.
        dialogs.Settings = [t](QDialog& dialog) {
            auto* select = dynamic_cast<TFSelectDataSerie*>(&dialog);
            if (!select) return int(QDialog::Rejected);
            const auto chosen = select->Selection();
            return chosen && chosen->first == t ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }

    TProjectPage* page = nullptr;
    TProject* project = nullptr;
};

TEST_F(CompareWindows, OriginalAddedTwiceIsComparedWithItself) {
    TTimeSerie* t = ChartIn(Section::Regression).first;
    ASSERT_TRUE(t);
    QMenu* popup = Popup(t);
    QAction* clear = MenuItem(popup, "Clear");
    // Clear stays disabled until a first serie is remembered.
    EXPECT_FALSE(clear->isEnabled()) << "nothing remembered yet";
    // A first Add only stores the serie in the project; a compare window needs a second one.
    MenuItem(popup, "Add \"Original\"..")->trigger();
    EXPECT_EQ(Results().CountResultWindows(), 0) << "the first serie is only remembered";
    // The popup is prepared again on the same actions, so the clear pointer taken above shows the
    // new caption and state.
    Popup(t);
    EXPECT_EQ(clear->text(), "Clear (\"Original data\")");
    EXPECT_TRUE(clear->isEnabled());

    // The second Add pairs the remembered original with itself, and a window opens because both
    // have the same length.
    MenuItem(popup, "Add \"Original\"..")->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 1);
    auto* compare = qobject_cast<TFStayUp_Compare*>(Results().Windows()[0]);
    ASSERT_TRUE(compare);
    EXPECT_EQ(compare->StayUpType, kStayUpCompare);
    EXPECT_EQ(compare->windowTitle(), "Dataseries compare");
    EXPECT_FALSE(compare->Docked());
    EXPECT_EQ(compare->Title()->text(), "Original data vs. Original data");
    EXPECT_TRUE(compare->Title()->font().bold());
    QTabWidget* tabs = compare->Tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), " Data");
    EXPECT_EQ(tabs->tabText(1), "Statistics compare");
    EXPECT_EQ(tabs->tabText(2), "Residuals graph");
    EXPECT_EQ(tabs->currentIndex(), 0);
    QTreeWidget* data = compare->Data();
    // One row per value of the 24-value original.
    ASSERT_EQ(data->topLevelItemCount(), 24);
    EXPECT_EQ(data->topLevelItem(5)->text(3).toDouble(), 0.0);
    EXPECT_EQ(data->topLevelItem(5)->text(4).toDouble(), 1.0);
    EXPECT_EQ(compare->Statistics()->topLevelItem(0)->text(0).toStdString(),
              StatisticCodeName(StatisticCode::R2));
    const TChartDescription& chart = compare->Graph()->Description();
    // The residuals chart holds two series of 24 points each, drawn on white.
    ASSERT_EQ(chart.Series.size(), 2u);
    EXPECT_EQ(chart.Series[0].PointCount(), 24);
    EXPECT_EQ(chart.Background, kColorWhite);

    // Opening the window drops the remembered serie, so a later Add starts a new pair.
    Popup(t);
    EXPECT_EQ(clear->text(), "Clear") << "forgotten once the window opened";
    EXPECT_FALSE(clear->isEnabled());
}

TEST_F(CompareWindows, SeriesOfAnotherLengthAreNotComparedAndClearForgets) {
    TTimeSerie* histogram = ChartIn(Section::Statistics).first;
    ASSERT_TRUE(histogram);
    // More than one data serie and a length other than 24 make the histogram's first serie unfit
    // to compare with the original.
    ASSERT_GT(histogram->DataSeries.Count(), 1);
    ASSERT_NE(histogram->DataSeries[0].Values.Count(), 24);
    MenuItem(Popup(histogram), "Add \"Original\"..")->trigger();
    ChooseFirstSerieOf(histogram);
    // The selection picks the histogram's first serie; its count differs from the remembered
    // original, so only the information message appears and no window opens.
    MenuItem(Popup(histogram), "Add..")->trigger();
    EXPECT_EQ(Results().CountResultWindows(), 0);
    EXPECT_EQ(messages.Texts(TMessageKind::Information),
              (std::vector<std::string>{kCompareDifferentY}));
    EXPECT_FALSE(project->CompareSerieKey.empty()) << "still remembered after a refusal";

    // The caption names the remembered serie, and triggering it empties CompareSerieKey.
    MenuItem(Popup(histogram), "Clear (\"Original data\")")->trigger();
    EXPECT_TRUE(project->CompareSerieKey.empty());
    // Cancel in the selection chooses nothing, so the first "Add.." remembers nothing.
    dialogs.Settings = nullptr;
    MenuItem(Popup(histogram), "Add..")->trigger();
    EXPECT_TRUE(project->CompareSerieKey.empty());
}

TEST_F(CompareWindows, ResidualsWindowShowsTheResidualsAndTheirHistogram) {
    TTimeSerie* fit = ChartIn(Section::Regression).first;
    // Residuals is offered only for a chart with a model, so the fit is checked for one first.
    ASSERT_TRUE(fit && fit->Model);
    QMenu* popup = Popup(fit);
    QAction* residuals = MenuItem(popup, "Residuals..");
    EXPECT_TRUE(residuals->isVisible());
    residuals->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 1);
    auto* window = qobject_cast<TFStayUp_Residuals*>(Results().Windows()[0]);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Residuals");
    EXPECT_EQ(window->size(), QSize(500, 325));
    EXPECT_EQ(window->Tabs()->tabText(0), " Graphs ");
    TGraphBox* box = window->Box();
    // Geometry is read only after the box reports that it is laid out.
    ASSERT_TRUE(WaitLaidOut(box));
    EXPECT_EQ(box->GraphsPerRow, 2);
    ASSERT_EQ(box->ShownTimeSeries().size(), 2u);
    EXPECT_EQ(box->ShownTimeSeries()[0]->DataSeries[0].DisplayName(), "Residuals");
    EXPECT_EQ(box->ShownTimeSeries()[1]->DataSeries[0].Kind, SerieKind::Histogram);
    // The box's upper area stays hidden in this window, also after the resize below forces a new
    // layout.
    EXPECT_TRUE(box->UpperArea()->isHidden());
    // Side by side.
    const auto& cells = box->Geometry().Sections.at(0).Cells;
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].Top, cells[1].Top);

    window->resize(700, 400);
    EXPECT_TRUE(WaitLaidOut(box));
    EXPECT_TRUE(box->UpperArea()->isHidden());
}

TEST_F(CompareWindows, ChartDataIntoANewDataProjectWhenTheUserAgrees) {
    TTimeSerie* fit = ChartIn(Section::Regression).first;
    ASSERT_TRUE(fit);
    QAction* into = MenuItem(Popup(fit), "-> new DATA project..");
    EXPECT_TRUE(into->isEnabled());
    // The first question is answered No and nothing is made; the second trigger finds no queued
    // answer and still creates the project, so two questions are recorded.
    messages.QueueAnswer(TMessageAnswer::No);
    into->trigger();
    EXPECT_TRUE(window->Workspace().DataProjects.empty());

    into->trigger();
    ASSERT_EQ(window->Workspace().DataProjects.size(), 1u);
    const auto questions = messages.Texts(TMessageKind::YesNo);
    ASSERT_EQ(questions.size(), 2u);
    // The question names the first data serie that is not an original copy, in upper case.
    const TDataSerie* first = nullptr;
    for (const auto& s : fit->DataSeries)
        if (s->Kind != SerieKind::OriginalCopy) {
            first = s.get();
            break;
        }
    ASSERT_TRUE(first);
    EXPECT_EQ(questions[1],
              "Take \"" + QString::fromStdString(first->DisplayName()).toUpper().toStdString() +
                  "\" data as new DATA PROJECT ?");
    TDataProject* data = window->ActiveDataProject();
    ASSERT_TRUE(data);
    // Column 1 of the new data project is titled y, and the project holds the 24 values.
    EXPECT_EQ(data->Rows.Titles.at(1), "y");
    EXPECT_EQ(data->Rows.Rows.size(), 24u);
}

TEST_F(CompareWindows, ExportDataTakesTheChosenSerieAfterTheQuestion) {
    const TTimeSerie* root = project->RootTimeSerie();
    // The export command asks for a serie first; choosing the root's first serie leads to the
    // Yes/No question and one new project of 24 rows.
    ChooseFirstSerieOf(root);
    window->Commands()["MExportData"]->trigger();
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              (std::vector<std::string>{"Export selected data and create new DATA PROJECT ?"}));
    ASSERT_EQ(window->Workspace().DataProjects.size(), 1u);
    EXPECT_EQ(window->Workspace().DataProjects[0]->Rows.Rows.size(), 24u);

    dialogs.Settings = nullptr;  // cancelled: no question, no project
    window->Commands()["MExportData"]->trigger();
    EXPECT_EQ(window->Workspace().DataProjects.size(), 1u);
}

TEST_F(CompareWindows, TextPopupPutsTheTextIntoAWindowOrTheDockStack) {
    // DefaultDockSite decides where Text into dock stack puts its window; site 1 is checked below.
    Global().DefaultDockSite = 1;
    // The source text window floats, so the docked window opened from its popup is a second,
    // separate one.
    TFStayUp* source = Results().OpenTextWindow(project, "a report", kNoDockSite);
    QPlainTextEdit* memo = qobject_cast<TFStayUp_Text*>(source)->Memo();
    TTextPopup& popup = window->TextPopup();
    QMenu* menu = popup.Prepare(*memo);
    EXPECT_EQ(menu->objectName(), "PopupText");
    popup.Action("Text into dock stack..")->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 2);
    auto* docked = qobject_cast<TFStayUp_Text*>(Results().Windows()[1]);
    ASSERT_TRUE(docked);
    EXPECT_EQ(docked->Text(), "a report");
    EXPECT_EQ(docked->DockSite(), 1);
    popup.Action("Text into window..")->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 3);
    EXPECT_FALSE(Results().Windows()[2]->Docked());

    // Text of spaces only counts as blank: the action is disabled, and calling TextIntoWindow
    // directly opens nothing either.
    memo->setPlainText("   ");
    popup.Prepare(*memo);
    EXPECT_FALSE(popup.Action("Text into window..")->isEnabled()) << "blank text";
    popup.TextIntoWindow(false);
    EXPECT_EQ(Results().CountResultWindows(), 3);
}

TEST_F(CompareWindows, EveryKindOfWindowAndZoomComesBackFromAnyPage) {
    const auto [fit, regressionBox] = ChartIn(Section::Regression);
    const auto [residual, residualBox] = ChartIn(Section::RegressionResiduals);
    ASSERT_TRUE(fit && residual && regressionBox);
    // The regression charts must lie on another page than the first, so restoring has to find
    // windows whose charts are on other pages.
    ASSERT_NE(regressionBox, page->GraphBox(true)) << "charts of another page than the first";
    // One chart object is reused, and SetChart refills it from the box before each graph window
    // and before the zoom.
    TKVGraph chart;
    chart.SetChart(regressionBox->BuildChart(*fit), fit->GraphSetting);
    // Sites 1 and 2 take the graph windows and site 0 the tree; the text and compare windows
    // float, and the residuals window docks in site 1. This is the order checked after reopening.
    Results().OpenGraphWindow(*project, chart, 1, fit);
    chart.SetChart(residualBox->BuildChart(*residual), residual->GraphSetting);
    Results().OpenGraphWindow(*project, chart, 2, residual);
    Results().OpenTreeWindow(*project, *residual, 0);
    Results().OpenTextWindow(project, "notes", kNoDockSite);
    TDataSerie* original = project->RootTimeSerie()->OriginalSerie();
    ASSERT_TRUE(Results().OpenCompareWindow(*project, *original, kNoDockSite, *original));
    ASSERT_TRUE(Results().OpenResidualsWindow(*project, *fit, 1));
    chart.SetChart(regressionBox->BuildChart(*fit), fit->GraphSetting);
    page->ZoomTimeSerie(*fit, chart, false);
    // Keys are kept as strings because closing all projects destroys fit and residual.
    const std::string fitKey = fit->GetKey(), residualKey = residual->GetKey();
    // The project is marked modified so that the save command writes the file together with its
    // window states.
    project->SetModified();
    window->Commands()["MSaveProject"]->trigger();
    window->Commands()["MCloseAllProjects"]->trigger();
    ASSERT_EQ(Results().CountResultWindows(), 0);

    page = OpenLaidOut(QString::fromStdString(Path("sales.tsp")));
    ASSERT_TRUE(page);
    QApplication::processEvents();
    const std::vector<TFStayUp*>& back = Results().Windows();
    ASSERT_EQ(back.size(), 6u);
    // After restore, floating windows report site -1.
    const std::vector<std::pair<int, int>> kindsAndSites = {
        {kStayUpGraph, 1}, {kStayUpGraph, 2},    {kStayUpTree, 0},
        {kStayUpText, -1}, {kStayUpCompare, -1}, {kStayUpResiduals, 1}};
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i]->StayUpType, kindsAndSites[i].first) << i;
        EXPECT_EQ(back[i]->DockSite(), kindsAndSites[i].second) << i;
    }
    // The graph and residuals windows, and the zoom frame, come back on the same charts by key.
    EXPECT_EQ(back[0]->Key(), fitKey);
    EXPECT_EQ(back[1]->Key(), residualKey);
    EXPECT_EQ(qobject_cast<TFStayUp_Compare*>(back[4])->Title()->text(),
              "Original data vs. Original data");
    EXPECT_EQ(back[5]->Key(), fitKey);
    ASSERT_EQ(page->ZoomFrames().size(), 1u);
    EXPECT_EQ(page->ZoomFrames()[0]->Key(), fitKey);

    // Emptied sites shrink again.
    back[1]->close();
    QApplication::processEvents();
    // Closing the only window of site 2 shrinks the site to 10 and shows its empty state.
    EXPECT_EQ(SiteSize(2), 10);
    EXPECT_TRUE(Results().Site(2)->EmptyShown());
}

TEST_F(CompareWindows, ASiteWhoseWindowsCannotComeBackShrinks) {
    // This is a saved state of a graph window docked in site 1 whose key matches no chart.
    TResultWindowState lost;
    lost.StayUpType = kStayUpGraph;
    lost.Key = "no such chart";
    lost.Docked = true;
    lost.DockParent = 1;
    // As a reopened project leaves it: the stored size, no window.
    auto* splitter = qobject_cast<QSplitter*>(Results().Site(1)->parentWidget());
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(Results().Site(1));
    // The pane before site 1 gives up what the site gains, so the splitter total stays the same;
    // for example, a site of 10 takes 190 from that pane to reach 200.
    sizes[index - 1] -= 200 - sizes[index];
    sizes[index] = 200;
    splitter->setSizes(sizes);
    ASSERT_EQ(SiteSize(1), 200);
    // The lookup returns nullptr for every chart, so no window can be rebuilt, and the site drops
    // from the stored 200 back to 10.
    Results().Restore(*project, [](const TTimeSerie*) { return nullptr; }, {lost});
    EXPECT_EQ(Results().CountResultWindows(), 0);
    EXPECT_EQ(SiteSize(1), 10);
    EXPECT_TRUE(Results().Site(1)->EmptyShown());
}

}  // namespace
}  // namespace qv
