// The statistics trees of the desktop program: the left area's statistics of
// the selected chart, the "Summary" page with its trees, the tree popup.

#include <algorithm>
#include <fstream>
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "project/import/txt_rows.h"
#include "project/project.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "ui/charts/graph_box.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/project_page.h"
#include "ui/results/frame_summary.h"
#include "ui/results/tree_list_view.h"
#include "ui/results/tree_popup.h"
#include "ui/saved_project.h"
#include "ui/window_fixture.h"

namespace qv {
namespace {

// Each test opens a project of 36 values on a 1400 by 900 window and keeps its page, project and
// summary frame.
class StatisticsTrees : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ShowWindow(1400, 900);
        page = OpenLaidOut(WriteProject("sales.tsp"));
        ASSERT_TRUE(page);
        project = page->TimeSerieProject();
        frame = page->SummaryFrame();
        // A failed ASSERT here ends SetUp, and gtest skips the test body.
        ASSERT_TRUE(project && frame);
    }

    // Three years of months, saved by a workspace of its own.
    QString WriteProject(const std::string& name) {
        // Value i is 100 + i + (7i mod 12); for example, i = 5 gives 100 + 5 + 11 = 116.
        return WriteSavedProject(Path(name), {36, [](int i) { return 100.0 + i + (i * 7) % 12; }});
    }

    // Returns the texts of the top-level rows in one column, in tree order.
    static QStringList TopLevelTexts(const QTreeWidget* tree, int column = 0) {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(column);
        return texts;
    }
    static QTreeWidgetItem* FindItem(const QTreeWidget* tree, const QString& text) {
        // Searches column 0 at every depth for the exact text and returns the first hit, or
        // nullptr when there is none.
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.isEmpty() ? nullptr : found.front();
    }

    TProjectPage* page = nullptr;
    TProject* project = nullptr;
    TFrameSummary* frame = nullptr;
};

TEST_F(StatisticsTrees, SummaryPageShowsTheProjectsTreesAfterCalculation) {
    QTabWidget* tabs = frame->Tabs();
    // The summary frame has four tabs along the bottom.
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::South);
    EXPECT_EQ(tabs->tabText(0), "Summary");
    EXPECT_EQ(tabs->tabText(1), "Hypothesis testing");
    EXPECT_EQ(tabs->tabText(2), "Best model (single criteria)");
    EXPECT_EQ(tabs->tabText(3), "Best model (multiple criteria)");

    const QStringList summary = TopLevelTexts(frame->SummaryTree());
    ASSERT_GE(summary.size(), 4);
    // The first four summary groups come in this order, and the Holt-Winters best model appears
    // somewhere after them.
    EXPECT_EQ(summary.mid(0, 4), (QStringList{"Recommended model", "Original data", "Prediction",
                                              "Hypothesis testing - tests for normality"}));
    EXPECT_TRUE(summary.contains("Triple exponential smoothing (Holt-Winters) - best model"));
    EXPECT_TRUE(frame->SummaryTree()->topLevelItem(0)->font(0).bold());

    const TTreeList& regressions = project->Summary.OrderTree(TModelGroup::Regression);
    TTreeListView* order = frame->OrderTree(TModelGroup::Regression);
    // More than one trend regression must have been ranked; the view shows one row per row of the
    // project's order list, in the same order.
    ASSERT_GT(regressions.TopLevelCount(), 1) << "the trend regressions were ranked";
    ASSERT_EQ(order->topLevelItemCount(), regressions.TopLevelCount());
    EXPECT_EQ(order->headerItem()->text(1), "R2");
    EXPECT_FALSE(order->isColumnHidden(1));
    // Column 1 shows R2, while column 2, which holds the number behind it, stays hidden.
    EXPECT_TRUE(order->isColumnHidden(2)) << "the number behind R2 is hidden";
    for (int r = 0; r < regressions.TopLevelCount(); ++r)
        EXPECT_EQ(order->topLevelItem(r)->text(0).toStdString(),
                  regressions.Rows()[static_cast<size_t>(r)]->Values[0]);
    // The used-criteria box shows the summary's text, which is not empty after calculation.
    EXPECT_EQ(frame->UsedCriteriaBox()->toPlainText().toStdString(), project->Summary.UsedCriteria);
    EXPECT_FALSE(frame->UsedCriteriaBox()->toPlainText().isEmpty());
    EXPECT_EQ(frame->HypothesisTree()->headerItem()->text(3), "Conclusion");
}

TEST_F(StatisticsTrees, TheSummaryTabRefillsItsTreeWhenItBecomesActive) {
    // With another tab current, the project's summary list is cleared and the view refilled, which
    // leaves it empty; making the summary tab current again shows Recommended model first, so
    // activation fills the list again, not only the view.
    frame->Tabs()->setCurrentIndex(kHypothesisTab);
    project->Summary.SummaryTree.Clear();
    frame->SummaryTree()->Refill();
    ASSERT_EQ(frame->SummaryTree()->topLevelItemCount(), 0);
    frame->Tabs()->setCurrentIndex(kSummaryTab);
    EXPECT_EQ(TopLevelTexts(frame->SummaryTree()).value(0), "Recommended model");
}

TEST_F(StatisticsTrees, SignificanceLevelRefillsTheTestsAndMarksTheProjectModified) {
    // Modified is reset first so that the change below is what sets it.
    project->Modified = false;
    // The summary page and the hypothesis tab are made current.
    page->InnerPages()->setCurrentWidget(frame->parentWidget());
    frame->Tabs()->setCurrentIndex(kHypothesisTab);
    QComboBox* level = frame->SignificanceLevel();
    EXPECT_EQ(level->currentText(), "0.05");
    QTreeWidget* tests = frame->HypothesisTree();
    QTreeWidgetItem* group = tests->topLevelItem(0);
    ASSERT_TRUE(group);
    ASSERT_GT(group->childCount(), 0);
    // Column 2 of a test row shows the significance level, which starts at 0.05.
    EXPECT_EQ(group->child(0)->text(2), "0.05");

    // Choosing the first entry stores level 0 and marks the project modified; it also refills
    // every test row, including the unit-root group, with 0.01 and sets the Kolmogorov-Smirnov
    // test's alpha to match.
    emit level->activated(0);
    EXPECT_EQ(project->Setup.SignificanceLevel, 0);
    EXPECT_TRUE(project->Modified);
    group = tests->topLevelItem(0);
    for (int i = 0; i < group->childCount(); ++i)
        EXPECT_EQ(group->child(i)->text(2), "0.01") << group->child(i)->text(0).toStdString();
    EXPECT_EQ(project->TestKolmogorovSmirnov->Alpha, TAlpha::a001);
    QTreeWidgetItem* unitRoot = tests->topLevelItem(1);
    ASSERT_TRUE(unitRoot);
    EXPECT_EQ(unitRoot->text(0), "Unit-root tests");
    ASSERT_GT(unitRoot->childCount(), 0);
    EXPECT_EQ(unitRoot->child(0)->text(2), "0.01");
    // The report box stays hidden while no test is selected.
    EXPECT_FALSE(frame->ReportBox()->isVisible());

    // A unit-root test shows its report too.
    tests->setCurrentItem(unitRoot->child(0));
    // Selecting a unit-root test fills the report box with that test's report, which includes the
    // Dickey-Fuller statistic.
    EXPECT_TRUE(frame->ReportBox()->toPlainText().contains("Dickey-Fuller = "));

    // A selected test shows its report; the group row has none.
    tests->setCurrentItem(group->child(0));
    EXPECT_TRUE(frame->ReportBox()->isVisible());
    EXPECT_TRUE(frame->ReportBox()->toPlainText().startsWith(group->child(0)->text(0)));
    // Selecting the group row hides the report again.
    tests->setCurrentItem(group);
    EXPECT_FALSE(frame->ReportBox()->isVisible());
}

TEST_F(StatisticsTrees, ConclusionsAndBestModelsAreColouredWhileTheSettingsSaySo) {
    QTreeWidget* tests = frame->HypothesisTree();
    // These two colours mark good and bad results in the coloured tables.
    const QColor green(3, 192, 60), red(245, 71, 106);
    QTreeWidgetItem* accepted = nullptr;
    // The loop keeps the last row whose conclusion is either Accepted. or Rejected.
    for (QTreeWidgetItemIterator it(tests); *it; ++it)
        if ((*it)->text(3) == "Accepted." || (*it)->text(3) == "Rejected.") accepted = *it;
    ASSERT_TRUE(accepted) << "a test came to a verdict";
    const QColor verdict = accepted->text(3) == "Accepted." ? green : red;
    // An accepted test is drawn green and a rejected one red, both in white text, and only in
    // column 3.
    EXPECT_EQ(accepted->background(3).color(), verdict);
    EXPECT_EQ(accepted->foreground(3).color(), QColor(Qt::white));
    EXPECT_NE(accepted->background(0).color(), verdict) << "only the conclusion is coloured";

    TTreeListView* multiple = frame->MultipleTree(TModelGroup::Regression);
    const int last = multiple->topLevelItemCount() - 1;
    ASSERT_GT(last, 0);
    // In the multiple-criteria tree, the first row is green and the last red in column 1, while
    // column 2 stays uncoloured.
    EXPECT_EQ(multiple->topLevelItem(0)->background(1).color(), green);
    EXPECT_EQ(multiple->topLevelItem(last)->background(1).color(), red);
    EXPECT_NE(multiple->topLevelItem(0)->background(2).color(), green);

    // The single-criteria tree: the best R2 green, the worst red.
    TTreeListView* order = frame->OrderTree(TModelGroup::Regression);
    // The best and worst R2 are found from the shown texts; every row equal to the best must be
    // green, every row equal to the worst red, and the others neither.
    double best = -1e300, worst = 1e300;
    for (int r = 0; r < order->topLevelItemCount(); ++r) {
        best = std::max(best, order->topLevelItem(r)->text(1).toDouble());
        worst = std::min(worst, order->topLevelItem(r)->text(1).toDouble());
    }
    for (int r = 0; r < order->topLevelItemCount(); ++r) {
        const double r2 = order->topLevelItem(r)->text(1).toDouble();
        const QColor shown = order->topLevelItem(r)->background(1).color();
        if (r2 == best)
            EXPECT_EQ(shown, green) << r;
        else if (r2 == worst)
            EXPECT_EQ(shown, red) << r;
        else
            EXPECT_TRUE(shown != green && shown != red) << r;
    }

    // With both colour settings off, RefillAll leaves no conclusion and no best model coloured.
    project->Setup.SummaryHypothesisTestingActiveColorInTable = false;
    project->Setup.SummaryBestFitActiveColorInTable = false;
    frame->RefillAll();
    for (QTreeWidgetItemIterator it(tests); *it; ++it) {
        EXPECT_NE((*it)->background(3).color(), green);
        EXPECT_NE((*it)->background(3).color(), red);
    }
    EXPECT_NE(multiple->topLevelItem(0)->background(1).color(), green);

    // A tree of a single row shows no best or worst.
    project->Setup.SummaryBestFitActiveColorInTable = true;
    // The first multiple-criteria list is cut down to its first row; a single row has neither a
    // best nor a worst, so it stays uncoloured even with colouring turned on again.
    TTreeList& list = project->Summary.MultipleTrees[0];
    const std::vector<std::string> first = list.Rows().front()->Values;
    list.Clear();
    list.AddRow(first);
    multiple->Refill();
    ASSERT_EQ(multiple->topLevelItemCount(), 1);
    EXPECT_NE(multiple->topLevelItem(0)->background(1).color(), green);
    EXPECT_NE(multiple->topLevelItem(0)->background(1).color(), red);
}

TEST_F(StatisticsTrees, ClickingAColumnCaptionSortsTheSummaryTable) {
    page->InnerPages()->setCurrentWidget(frame->parentWidget());
    frame->Tabs()->setCurrentIndex(kSingleCriteriaTab);
    TTreeListView* order = frame->OrderTree(TModelGroup::Regression);
    // Header clicks land only on a visible view, so the test waits for it.
    ASSERT_TRUE(WaitUntil([order] { return order->isVisible(); }));
    ASSERT_GT(order->topLevelItemCount(), 2);
    const auto column = [order](int c) {
        std::vector<double> values;
        for (int r = 0; r < order->topLevelItemCount(); ++r)
            values.push_back(order->topLevelItem(r)->text(c).toDouble());
        return values;
    };
    const std::vector<double> before = column(1);
    QHeaderView* header = order->header();
    // Clicks 5 pixels inside the caption of column c, at mid height of the header.
    const auto clickCaption = [header](int c) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
    };
    // The first click sorts column 1 rising, and the second sorts it falling.
    clickCaption(1);
    std::vector<double> sorted = before;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(column(1), sorted) << "R2 rising";
    clickCaption(1);
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(column(1), sorted) << "a second click: falling";
    // Row 1 gets the alternate grey by its place after sorting.
    EXPECT_EQ(order->topLevelItem(1)->background(0).color(), QColor(230, 230, 230))
        << "the alternate grey follows the new order";
    // Refill brings back the order of the underlying list.
    order->Refill();
    EXPECT_EQ(column(1), before) << "refilled in the list's order";

    QTreeWidget* tests = frame->HypothesisTree();
    // The hypothesis tree also has statistic, critical value and p-value columns.
    EXPECT_EQ(tests->headerItem()->text(4), "Statistic");
    EXPECT_EQ(tests->headerItem()->text(5), "Critical value");
    EXPECT_EQ(tests->headerItem()->text(6), "p-value");
}

TEST_F(StatisticsTrees, ClickingAModelNameSelectsItsChart) {
    frame->Tabs()->setCurrentIndex(kSingleCriteriaTab);
    page->InnerPages()->setCurrentWidget(frame->parentWidget());
    TTreeListView* ar = frame->OrderTree(TModelGroup::AR);
    ASSERT_GT(ar->topLevelItemCount(), 0);
    QTreeWidgetItem* item = ar->topLevelItem(ar->topLevelItemCount() - 1);
    // The row's Link is the key of its chart.
    const std::string key = ar->RowOf(item)->Link;
    TTimeSerie* chart = project->TimeSeries.FindTimeSerie(key);
    ASSERT_TRUE(chart);

    // A click on column 1 keeps the summary page; only a click on the name column 0 switches to
    // the graph page, selects the chart, scrolls the box down to it and shows the left area's
    // selected panel.
    emit ar->itemClicked(item, 1);  // not the name
    EXPECT_EQ(page->ActiveInnerTag(), kTagSummaryPage);
    emit ar->itemClicked(item, 0);
    EXPECT_EQ(page->ActiveInnerTag(), kTagGraphPage);
    TGraphBox* box = page->GraphBox(false);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->SelectedTimeSerie, chart);
    EXPECT_GT(box->ScrollArea()->verticalScrollBar()->value(), 0)
        << "the last AR model lies below the first screen of the page";
    EXPECT_EQ(window->SelectedTimeSerie(), chart);
    EXPECT_TRUE(window->Left().selected->isVisibleTo(window.get()));
}

TEST_F(StatisticsTrees, LeftAreaShowsOriginalDataOrATabPerDataSerie) {
    TLeftArea& left = window->Left();
    // With no chart selected, the upper tree shows the original data under these five groups.
    EXPECT_EQ(left.treeStatistics->headerItem()->text(0), " Original data");
    EXPECT_EQ(
        TopLevelTexts(left.treeStatistics),
        (QStringList{"Base characteristics", "Means", "Quartiles", "Increments", "Partial sum"}));
    QTreeWidgetItem* mean = FindItem(left.treeStatistics, "Arithmetic mean");
    ASSERT_TRUE(mean);
    // The mean of 100 + i + (7i mod 12) over i = 0…35: (3600 + 630 + 198) / 36.
    EXPECT_EQ(mean->text(1), "123.0000");
    // A narrow area cuts nothing: the columns keep the width of their texts.
    left.setMaximumWidth(160);
    // The 160 limit is held for 50 ms while the layout runs; each column must then stay wider than
    // its widest text, measured in that row's own font.
    QTest::qWait(50);
    for (int c : {0, 1}) {
        int widest = 0;
        for (QTreeWidgetItemIterator it(left.treeStatistics); *it; ++it)
            widest =
                std::max(widest, QFontMetrics((*it)->font(c)).horizontalAdvance((*it)->text(c)));
        EXPECT_GT(left.treeStatistics->columnWidth(c), widest) << "column " << c;
    }
    left.setMaximumWidth(QWIDGETSIZE_MAX);
    // Without a selected chart, the selected panel is hidden and has no statistics pages.
    EXPECT_FALSE(left.selected->isVisibleTo(window.get()));
    EXPECT_EQ(left.statisticsPages->count(), 0);

    // A chart of two data series: a tab for each, captioned by its kind.
    TTimeSerie* chart = nullptr;
    // Looks for a child chart with at least two data series and no original serie.
    for (const auto& child : *window->ActiveTimeSerie()->Children)
        if (child->DataSeries.Count() >= 2 && !child->OriginalSerie()) chart = child.get();
    ASSERT_TRUE(chart);
    window->SelectTimeSerie(chart);
    EXPECT_TRUE(left.selected->isVisibleTo(window.get()));
    // There is one tab per data serie, captioned with the name of its kind, and the first tab is
    // current.
    ASSERT_EQ(left.statisticsPages->count(), chart->DataSeries.Count());
    for (int i = 0; i < chart->DataSeries.Count(); ++i)
        EXPECT_EQ(left.statisticsPages->tabText(i).toStdString(),
                  SerieKindName(chart->DataSeries[i].Kind));
    EXPECT_EQ(left.statisticsPages->currentIndex(), 0);
    const std::vector<TTreeListView*> trees = left.SelectedStatisticsTrees();
    ASSERT_FALSE(trees.empty());
    // The trees of the selected chart hide their headers.
    EXPECT_TRUE(trees.front()->isHeaderHidden());
    EXPECT_TRUE(TopLevelTexts(trees.front()).contains("Base characteristics"));
    EXPECT_TRUE(FindItem(left.treeStatistics, "Arithmetic mean"))
        << "the original data stay in the upper tree";

    // Selecting the active chart itself hides the panel and removes the pages.
    window->SelectTimeSerie(window->ActiveTimeSerie());
    EXPECT_FALSE(left.selected->isVisibleTo(window.get()));
    EXPECT_EQ(left.statisticsPages->count(), 0);
}

TEST_F(StatisticsTrees, PopupCopiesComputesAndExportsTheTree) {
    TTreeListView* tree = window->Left().treeStatistics;
    TTreePopup& popup = window->TreePopup();
    QString shownMessage, shownCaption, shownValue;
    // ShowValue is replaced so that the message, caption and value are captured instead of shown
    // in a dialog.
    popup.ShowValue = [&](const QString& m, const QString& c, const QString& v) {
        shownMessage = m;
        shownCaption = c;
        shownValue = v;
    };
    QTreeWidgetItem* minimum = FindItem(tree, "Minimum value");
    QTreeWidgetItem* maximum = FindItem(tree, "Maximum value");
    ASSERT_TRUE(minimum && maximum);
    tree->clearSelection();
    minimum->setSelected(true);
    maximum->setSelected(true);
    // Maximum becomes the current item in column 1 without changing the two-row selection.
    tree->setCurrentItem(maximum, 1, QItemSelectionModel::NoUpdate);

    // A right-button press over the value column opens the popup on it.
    const QRect cell = tree->visualItemRect(maximum);
    QTest::mousePress(tree->viewport(), Qt::RightButton, {},
                      QPoint(tree->header()->sectionPosition(1) + 5, cell.center().y()));
    // The press over column 1 of the maximum row sets PopupColumn to 1 and binds the popup to this
    // tree.
    EXPECT_EQ(tree->PopupColumn, 1);
    EXPECT_EQ(popup.View(), tree);
    // The press showed the menu; hiding it lets the test go on.
    popup.Menu()->hide();
    EXPECT_TRUE(popup.Action("Copy selected rows")->isEnabled());
    EXPECT_TRUE(popup.Action("Advanced export..")->isEnabled());

    popup.CopySelectedRows();
    // Selected rows are copied in tree order, with cells joined by a tab and rows by a carriage
    // return.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Minimum value\t" + minimum->text(1) + "\rMaximum value\t" + maximum->text(1));
    popup.CopyCurrentCell();
    // Copying the current cell gives the maximum's value alone.
    EXPECT_EQ(QApplication::clipboard()->text(), maximum->text(1));

    popup.Action("..sum")->trigger();
    EXPECT_EQ(shownMessage, "Sum of selected rows = ");
    EXPECT_EQ(shownCaption, "Value");
    // The sum is formatted with the project's value format.
    EXPECT_EQ(shownValue.toStdString(),
              FormatValue(Value(minimum->text(1).toDouble() + maximum->text(1).toDouble()),
                          project->Setup.ValueFormat()));
    popup.Action("..count")->trigger();
    // Count gives the number of selected rows, which is 2.
    EXPECT_EQ(shownValue, "2");

    // A group row has no number in the value column.
    tree->topLevelItem(0)->setSelected(true);
    shownValue.clear();
    // With the group row selected too, the average fails with an error message and shows no value.
    popup.Action("..average")->trigger();
    EXPECT_TRUE(shownValue.isEmpty());
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{"In list is not selected number value."});

    // The raw export writes the tree's plain text where the dialog says.
    const std::string file = Path("statistics.txt");
    QString askedTitle;
    // The save dialog is replaced by a hook that records its title and returns the test file path.
    popup.SaveFileDialog = [&](const QString& title, const QString&) {
        askedTitle = title;
        return QString::fromStdString(file);
    };
    popup.Action("Raw export (txt)..")->trigger();
    EXPECT_EQ(askedTitle, "Save into file");
    std::ifstream in(file);
    std::stringstream written;
    written << in.rdbuf();
    // The file holds exactly the tree's plain text.
    EXPECT_EQ(written.str(), tree->Tree().PlainText());
    EXPECT_NE(written.str().find("Minimum value"), std::string::npos);

    // Cutting empties the copied cells in the list and on screen.
    tree->clearSelection();
    minimum->setSelected(true);
    popup.Action("Cut selected rows..")->trigger();
    // The cut row goes to the clipboard first, starting with its caption and a tab.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Minimum value\t"));
    EXPECT_EQ(minimum->text(0), "");
    EXPECT_EQ(minimum->text(1), "");
    EXPECT_TRUE(tree->RowOf(minimum)->Values[0].empty());
}

TEST(ValueDialog, ShowsTheResultAndCopiesTheValue) {
    // TFValue takes a message, a caption and a value; it shows the caption in brackets and the
    // value in a larger font than the message.
    TFValue dialog("Sum of selected rows = ", "Value", "7.5000");
    EXPECT_EQ(dialog.windowTitle(), "Information");
    EXPECT_TRUE(dialog.MessageLabel()->font().bold());
    EXPECT_EQ(dialog.CaptionLabel()->text(), "[Value]");
    EXPECT_EQ(dialog.ValueLabel()->text(), "7.5000");
    EXPECT_GT(dialog.ValueLabel()->font().pointSizeF(), dialog.MessageLabel()->font().pointSizeF());
    // The clipboard is cleared first so that the text found after the click can only come from
    // BCopy.
    QApplication::clipboard()->clear();
    dialog.findChild<QPushButton*>("BCopy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "7.5000");
}

}  // namespace
}  // namespace qv
