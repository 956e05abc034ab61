/*
 * Drives a shown TGraphBox over a tree of charts: the box builds a header per non-empty section
 * and a cell per chart, makes a cell's chart only when it comes into view or is asked for, and
 * lays out again through a queue after changes such as collapsing or resizing. The tests check
 * what reaches the screen, namely headers, cell places, title bars, value pages, selection colours
 * and scroll positions, together with the calls that change it, such as Rebuild, SetSelection,
 * CollapseAll and LocateTimeSerie. Most tests call Show first, because a hidden box is not laid
 * out and its cells do not exist.
 */
#include "ui/charts/graph_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include "project/view_models/chart_description.h"
#include "series/section_code.h"
#include "series/tree_fixture.h"
#include "ui/charts/kv_graph.h"
#include "ui/charts/values_view.h"
#include "ui/results/tree_list_view.h"
#include "ui/window_fixture.h"

namespace qv {
namespace {

// A root of 12 values and charts in sections 3 (five), 4 (one error entry) and 7 (forty).
class GraphBox : public TTreeTest {
  protected:
    void SetUp() override {
        // Four charts per row, and error entries shown, so the differences section holding only
        // the broken chart appears.
        setup.GraphOnRowCount = 4;
        setup.HideErrorSeries = false;
        std::vector<double> y;
        // The root's values run 10, 12, 14, 11, 13 and repeat, staying within 10 to 14.
        for (int i = 0; i < 12; ++i) y.push_back(10 + (i * 7) % 5);
        root = &MakeRoot({});
        for (double v : y) {
            // X runs 1 to 12 with weight 1 per point; charts added below copy the root's axis and
            // size their values by its X count, so the root must be filled first.
            root->XValues.Edit().Add(double(root->XValues->Count() + 1));
            root->Weights.Edit().Add(1.0);
            root->DataSeries[0].Values.Add(v);
        }
        root->RefreshCaptions();
        // Rising orders 100 to 140 go with adding order, and the first test expects Chart 4 fifth
        // among the shown charts.
        for (int i = 0; i < 5; ++i) AddChart(3, 100 + 10 * i, "Chart " + std::to_string(i));
        TTimeSerie& error = AddChart(4, 100, "Broken");
        error.CalcProblem = true;
        error.ProblemText = "Calc problem.";
        // The log uses carriage returns; the error test expects them shown as newlines.
        error.ErrorLog = "first line\rsecond line\r";
        for (int i = 0; i < 40; ++i) AddChart(7, 100 + i, "Lag " + std::to_string(i));
        box = std::make_unique<TGraphBox>(root, setup);
        box->Messages = &messages;
        // Section 41 gets no chart, so the first test sees it left out of the headers.
        for (int code : {2, 3, 4, 41, 7}) box->Sections.Add(code);
        box->resize(1000, 700);
    }

    TTimeSerie& AddChart(int section, int order, const std::string& name) {
        TTimeSerie& child = root->AddChild();
        child.SectionSlots[0] = {static_cast<TSectionCode>(section), order};
        root->CopyAxisFromRoot(child);
        TDataSerie& s = AddSerie(child, 3);
        s.Name = name;
        // Each chart's values cycle 0 to 3, one per X of the root.
        for (int i = 0; i < root->XValues->Count(); ++i) s.Values.Add(double(i % 4));
        child.RefreshCaptions();
        return child;
    }

    // Shows the box and lets its queued layout run.
    void Show() {
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        ASSERT_TRUE(WaitLaidOut(box.get()));
    }

    std::vector<std::string> HeaderTitles() const {
        std::vector<std::string> titles;
        for (TSectionHeader* h : box->Headers()) titles.push_back(h->Title()->text().toStdString());
        return titles;
    }

    TTimeSerie* root = nullptr;
    std::unique_ptr<TGraphBox> box;
};

TEST_F(GraphBox, SectionsInOrderEmptyOnesLeftOutCellsPlacedByTheLayout) {
    box->Rebuild();
    EXPECT_TRUE(box->Headers().empty()) << "a hidden box is laid out when shown";
    Show();
    EXPECT_EQ(HeaderTitles(), (std::vector<std::string>{"Original data", "Statistics section",
                                                        "Differences section", "Autocorrelation"}));
    // The root, five statistics charts, the error entry and forty lags, in section order.
    ASSERT_EQ(box->ShownTimeSeries().size(), 1u + 5 + 1 + 40);
    EXPECT_EQ(box->ShownTimeSeries()[0], root);
    EXPECT_EQ(box->ShownTimeSeries()[5]->DisplayName(), "Chart 4");
    EXPECT_EQ(box->SelectedTimeSerie, root) << "the root is selected as its cell is built";

    // The fifth chart of the statistics section is in row 2, column 1.
    TGraphCell* fifth = box->CellOf(box->ShownTimeSeries()[5]);
    TGraphCell* first = box->CellOf(box->ShownTimeSeries()[1]);
    ASSERT_TRUE(fifth && first);
    EXPECT_EQ(fifth->x(), 0);
    // With four per row the fifth cell starts a second row at x 0, one item and one gap lower.
    EXPECT_EQ(fifth->y() - first->y(), box->ItemHeight + box->VerticalGap);
    EXPECT_EQ(first->height(), box->ItemHeight);
    // The original data spans the page in the upper area, which does not scroll.
    TGraphCell* top = box->CellOf(root);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->parentWidget(), box->UpperArea());
    EXPECT_EQ(top->width(), box->width());

    // Hiding error entries empties the differences section, so its header goes too.
    box->HideErrorSeries = true;
    box->Rebuild();
    EXPECT_EQ(HeaderTitles(),
              (std::vector<std::string>{"Original data", "Statistics section", "Autocorrelation"}))
        << "a section of error entries only disappears";
}

TEST_F(GraphBox, CellsAreMadeWhenTheyComeIntoView) {
    Show();
    // Only cells near the view are made at first; most of the forty lags lie below it.
    const int made = box->MadeCellCount();
    EXPECT_LT(made, 30) << "forty charts further down are not made yet";
    EXPECT_GE(made, 1 + 5 + 1);
    QScrollBar* bar = box->ScrollArea()->verticalScrollBar();
    // Scrolling to the bottom makes the cells that come into view, down to the last chart.
    bar->setValue(bar->maximum());
    EXPECT_GT(box->MadeCellCount(), made);
    TTimeSerie* last = box->ShownTimeSeries().back();
    EXPECT_TRUE(box->CellOf(last));
    // Asking for a chart makes its cell at once.
    bar->setValue(0);
    // One chart per row pushes the last chart far below the view, where its cell is not made until
    // GraphOfTimeSerie asks for it.
    box->SetGraphsPerRow(1);
    TTimeSerie* far = box->ShownTimeSeries().back();
    EXPECT_FALSE(box->CellOf(far));
    EXPECT_TRUE(box->GraphOfTimeSerie(far));
    EXPECT_TRUE(box->CellOf(far));
    EXPECT_EQ(box->GraphsPerRow, 1);
    // Forty is clamped to the limit of 10.
    box->SetGraphsPerRow(40);
    EXPECT_EQ(box->GraphsPerRow, 10);

    // Page Down scrolls the sections by one page.
    box->setFocus();
    QTest::keyClick(box.get(), Qt::Key_PageDown);
    // Page Down moves the bar by one page step, or to the end when less than a page remains.
    EXPECT_EQ(bar->value(), std::min(bar->pageStep(), bar->maximum()));
}

TEST_F(GraphBox, ChartCellTitleToolBarPagesAndSelectionBox) {
    // Keeping the first three codes leaves the original, statistics and differences sections.
    box->Sections.Items().resize(3);  // 2, 3, 4
    TTimeSerie* chart = &(*root->Children)[0];
    // Markup and an ampersand in the name check that the title bar shows it as text and the HTML
    // hint escapes it.
    chart->DataSeries[0].Name = "<b>R&D</b>";
    chart->RefreshCaptions();
    // StartPage 1 makes the cell open on its values page.
    chart->StartPage = 1;
    Show();
    TGraphCell* cell = box->CellOf(chart);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->TitleBar()->text(), "<b>R&D</b>");
    EXPECT_EQ(cell->TitleBar()->textFormat(), Qt::PlainText) << "imported names are plain text";
    QTextDocument hint;
    hint.setHtml(cell->TitleBar()->toolTip());
    EXPECT_EQ(hint.toPlainText(), "<b>R&D</b>") << "the hint shows the name as it stands";
    EXPECT_EQ(cell->ShownPage(), 1) << "the stored view choice shows the values first";
    EXPECT_TRUE(cell->DataButton()->isChecked());
    ASSERT_TRUE(cell->Values());
    // One row per each of the chart's 12 points.
    EXPECT_EQ(cell->Values()->View()->topLevelItemCount(), 12);
    cell->GraphButton()->click();
    EXPECT_EQ(cell->ShownPage(), 0);
    // Switching to the chart page writes the choice back into StartPage.
    EXPECT_EQ(chart->StartPage, 0) << "the choice is stored";
    EXPECT_FALSE(cell->PreferencesButton()->isEnabled());
    EXPECT_EQ(cell->ActionsButton()->toolTip(), "Actions on time serie");
    cell->SelectionBox()->click();
    EXPECT_TRUE(chart->Selected);

    // Child 5 is the error entry of section 4; its cell shows the problem text in place of a chart
    // and has no selection box.
    TTimeSerie* broken = &(*root->Children)[5];
    TGraphCell* error = box->CellOf(broken);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->IsErrorEntry());
    EXPECT_FALSE(error->SelectionBox());
    EXPECT_EQ(error->ErrorLabel()->text(), "Calc problem.");
    EXPECT_TRUE(error->ErrorLabel()->wordWrap());
    // Double-clicking the error label shows the log as an information message, its carriage
    // returns turned into newlines.
    QTest::mouseDClick(error->ErrorLabel(), Qt::LeftButton);
    EXPECT_EQ(messages.Texts(TMessageKind::Information),
              std::vector<std::string>{"first line\nsecond line\n"});
}

TEST_F(GraphBox, LongNamesOfOneSectionStayTellableApartInTheTitleBars) {
    // Only the original and statistics sections remain, so both long names sit in the first row of
    // cells.
    box->Sections.Items().resize(2);  // 2, 3
    (*root->Children)[0].DataSeries[0].Name =
        "Holt-Winters triple exponential smoothing(0.1,0.3,0.5)";
    (*root->Children)[1].DataSeries[0].Name =
        "Holt-Winters triple exponential smoothing(0.1,0.3,0.7)";
    for (int i : {0, 1}) (*root->Children)[i].RefreshCaptions();
    Show();
    TGraphCell* a = box->CellOf(&(*root->Children)[0]);
    TGraphCell* b = box->CellOf(&(*root->Children)[1]);
    ASSERT_TRUE(a && b);
    const QString titleA = a->TitleBar()->text(), titleB = b->TitleBar()->text();
    // Both names are longer than a cell's title bar, which still keeps the differing parameter at
    // the end.
    EXPECT_TRUE(titleA.contains(QChar(0x2026))) << "the name is longer than the bar";
    EXPECT_NE(titleA, titleB);
    EXPECT_TRUE(titleA.endsWith("0.5)")) << titleA.toStdString();
    EXPECT_TRUE(titleB.endsWith("0.7)")) << titleB.toStdString();
}

TEST_F(GraphBox, SelectingAChartAndTheSelectionCommands) {
    std::vector<TTimeSerie*> selected;
    box->OnSelectTimeSerie = [&](TTimeSerie* t) { selected.push_back(t); };
    Show();
    TTimeSerie* chart = &(*root->Children)[2];
    TGraphCell* cell = box->CellOf(chart);
    ASSERT_TRUE(cell && cell->Graph());
    // The root is selected as its cell is built, so its chart starts with the selection colour.
    EXPECT_EQ(box->CellOf(root)->Graph()->Description().Background, kChartSelectionColor);
    // A click inside the chart selects it, calls OnSelectTimeSerie once and moves the selection
    // colour from the root's chart to this one.
    QTest::mouseClick(cell->Graph(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(box->SelectedTimeSerie, chart);
    EXPECT_EQ(selected, std::vector<TTimeSerie*>{chart});
    EXPECT_EQ(cell->Graph()->Description().Background, kChartSelectionColor);
    EXPECT_EQ(box->CellOf(root)->Graph()->Description().Background, kChartFaceColor);
    EXPECT_EQ(box->window()->focusWidget(), box.get()) << "the box takes the focus";

    // As the checks below show, 0 marks every chart with a selection box, 2 turns each mark over,
    // setting this chart and clearing child 0, and 1 clears them; the error entry has no box and
    // stays unmarked.
    box->SetSelection(0);
    EXPECT_TRUE(chart->Selected);
    EXPECT_TRUE(cell->SelectionBox()->isChecked());
    EXPECT_FALSE((*root->Children)[5].Selected) << "an error entry has no selection box";
    chart->Selected = false;
    box->SetSelection(2);
    EXPECT_TRUE(chart->Selected);
    EXPECT_FALSE((*root->Children)[0].Selected);
    box->SetSelection(1);
    EXPECT_FALSE(chart->Selected);
    EXPECT_FALSE(cell->SelectionBox()->isChecked());
}

TEST_F(GraphBox, CollapsingAndTheSectionButtons) {
    int settingsPressed = 0;
    // Settings are enabled for the statistics section only; the focus-summary button, though
    // enabled, is checked to appear only on the original data's header.
    box->OnSectionSettingsEnabled = [](int code) { return code == Section::Statistics; };
    box->OnSectionSettings = [&](int code) { settingsPressed = code; };
    box->OnFocusSummaryEnabled = [] { return true; };
    Show();
    TSectionHeader* statistics = box->Headers()[1];
    EXPECT_EQ(statistics->CollapseButton()->toolTip(), "Minimalize section");
    EXPECT_EQ(statistics->PrintButton()->toolTip(), "Print section");
    EXPECT_EQ(statistics->ZoomButton()->toolTip(), "Zoom section");
    EXPECT_TRUE(statistics->SettingsButton()->isEnabled());
    EXPECT_FALSE(box->Headers()[2]->SettingsButton()->isEnabled());
    EXPECT_FALSE(statistics->FocusSummaryButton());
    ASSERT_TRUE(box->Headers()[0]->FocusSummaryButton());
    EXPECT_EQ(box->Headers()[0]->FocusSummaryButton()->toolTip(), "Focus to \"Summary\" page");
    // The buttons stand at fixed distances from the right end.
    EXPECT_EQ(statistics->width() - statistics->CollapseButton()->x(), 30);
    EXPECT_EQ(statistics->width() - statistics->ZoomButton()->x(), 110);
    // The settings button passes its section's code, 3 for statistics.
    statistics->SettingsButton()->click();
    EXPECT_EQ(settingsPressed, 3);
    statistics->ZoomButton()->click();
    EXPECT_EQ(messages.Texts(TMessageKind::Information),
              std::vector<std::string>{"Not implemented in this version."});

    // Collapsing removes the section's content and the gap under it from the scrolling height;
    // layout is queued, so the test waits for it.
    const int height = box->Geometry().ScrollHeight;
    statistics->CollapseButton()->click();
    EXPECT_TRUE(WaitUntil(
        [&] { return box->Sections.Find(Section::Statistics)->Collapsed && box->IsLaidOut(); }));
    EXPECT_TRUE(box->Sections.Find(Section::Statistics)->Collapsed);
    EXPECT_EQ(box->Geometry().ScrollHeight,
              height - (box->Sections.Find(Section::Statistics)->ContentHeight + box->VerticalGap));
    EXPECT_EQ(box->Headers()[1]->CollapseButton()->toolTip(), "Maximalize section");
    EXPECT_FALSE(box->CellOf(&(*root->Children)[0]));
    QTest::mouseDClick(box->Headers()[1], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(WaitUntil(
        [&] { return !box->Sections.Find(Section::Statistics)->Collapsed && box->IsLaidOut(); }));
    EXPECT_FALSE(box->Sections.Find(Section::Statistics)->Collapsed)
        << "a double-click on the header toggles";

    // CollapseAll(false) spares the original data while CollapseAll(true) collapses it too;
    // ExpandAll brings every cell back.
    box->CollapseAll(false);
    for (const TGraphBoxSection& s : box->Sections.Items())
        EXPECT_EQ(s.Collapsed, s.Code != Section::Original) << s.Code;
    EXPECT_TRUE(box->CellOf(root)) << "the original data stays";
    box->CollapseAll(true);
    EXPECT_FALSE(box->CellOf(root));
    box->ExpandAll();
    EXPECT_TRUE(box->CellOf(root));
    EXPECT_TRUE(box->CellOf(&(*root->Children)[0]));
}

TEST_F(GraphBox, ForecastsFollowTheSwitchAndLocateScrollsToTheChart) {
    TTimeSerie* chart = &(*root->Children)[1];
    TDataSerie& forecast = chart->ForecastSeries.Add();
    forecast.Kind = 26;
    // Three forecast points follow the twelve X values.
    for (double x : {12, 13, 14}) chart->ForecastX.Add(x);
    for (double y : {3, 50, 60}) forecast.Values.Add(y);
    Show();
    TKVGraph* graph = box->GraphOfTimeSerie(chart);
    ASSERT_TRUE(graph);
    // The forecast series stays inactive and unplotted until the box's switch is on and applied.
    EXPECT_FALSE(graph->Description().Series.back().Active);
    EXPECT_EQ(graph->plottableCount(), 1);
    box->ShowForecast = true;
    box->ApplyForecastVisibility();
    EXPECT_TRUE(graph->Description().Series.back().Active);
    EXPECT_EQ(graph->plottableCount(), 2);
    // The chart's own values stay within 0 to 3, so only the forecast's 60 can lift the left axis
    // past 60.
    EXPECT_GT(graph->Description().Left.Maximum, 60) << "the range takes the forecast in";

    // Child 45 is the last lag, far below the first page; locating it selects it, scrolls down and
    // makes its cell.
    TTimeSerie* lag = &(*root->Children)[45];
    EXPECT_TRUE(box->LocateTimeSerie(lag));
    EXPECT_EQ(box->SelectedTimeSerie, lag);
    EXPECT_GT(box->ScrollArea()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(box->CellOf(lag));
    // A serie outside the box's tree cannot be located.
    TTimeSerie stranger(&list, 0);
    EXPECT_FALSE(box->LocateTimeSerie(&stranger));
}

TEST_F(GraphBox, LaysOutNothingWhileTheProjectIsBusy) {
    Show();
    bool busy = true;
    // While the project reports busy the box skips layout, so the resize leaves the old geometry
    // in place.
    box->IsProjectBusy = [&busy] { return busy; };
    const int cellWidth = box->Geometry().CellWidth;
    box->resize(600, 700);
    // 150 ms gives a queued layout time to run if it were going to.
    QTest::qWait(150);
    EXPECT_FALSE(box->IsLaidOut()) << "the charts may be changing meanwhile";
    EXPECT_EQ(box->Geometry().CellWidth, cellWidth);
    busy = false;
    // Once the project is free the waiting layout runs for the 600-pixel width.
    ASSERT_TRUE(WaitLaidOut(box.get()));
    EXPECT_LT(box->Geometry().CellWidth, cellWidth) << "laid out for the new width afterwards";
}

}  // namespace
}  // namespace qv
