/*
 * Tests for how TKVGraph turns a TChartDescription and a TKVGraph_Setting into plotted graphs,
 * bars, axis ranges and a legend, with SetSetting layered over the base look and CopyChart
 * repeating a chart. They also cover the mouse position signals, SaveChartPicture writing BMP, PNG
 * and SVG files with an optional save colour, and the TFGraphSetting dialog, which reads a chart
 * and builds a working setting without changing that chart. Line and Sample build the descriptions
 * that most tests draw.
 */
#include "ui/charts/kv_graph.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "ui/charts/chart_picture.h"
#include "ui/dialogs/graph_setting_dialog.h"

namespace qv {
namespace {

// The line and its pen are both navy, and callers change the type, brush or flags of the series
// afterwards.
TChartSeries Line(std::vector<double> x, std::vector<double> y, const char* title) {
    TChartSeries s;
    s.Title = title;
    s.X = std::move(x);
    s.Y = std::move(y);
    s.Color = s.Pen.Color = kColorNavy;
    return s;
}

// Two lines, a forecast that is not shown, and bars.
TChartDescription Sample() {
    TChartDescription d;
    // The NAN at the third point must stay a gap in the drawn line and in copies.
    d.Series.push_back(Line({1, 2, 3, 4}, {10, 20, NAN, 40}, "Original"));
    TChartSeries forecast = Line({4, 5}, {40, 90}, "Prediction");
    forecast.Forecast = true;
    // This forecast is inactive, so the graph leaves it out.
    forecast.Active = false;
    d.Series.push_back(forecast);
    TChartSeries bars = Line({1, 2, 3, 4}, {1, 2, 3, 4}, "Bars");
    bars.Type = TChartSeriesType::VerticalBar;
    bars.Brush = {kColorSilver, 0};
    // A bar width of 50 percent becomes a bar width of 0.5 in axis units.
    bars.BarWidthPercent = 50;
    d.Series.push_back(bars);
    // The fixed axis from -5 to 45 is what the range and mouse tests check.
    d.Left.Automatic = false;
    d.Left.Minimum = -5;
    d.Left.Maximum = 45;
    d.Left.Title = "Sales";
    d.Legend = {true, TLegendAlignment::Bottom};
    return d;
}

// A forecast with an interval: two dashed bounds out of the legend, the upper
// filled down to the lower, then the forecast line itself.
TEST(KVGraph, ForecastIntervalIsABand) {
    TChartDescription d;
    TChartSeries forecast = Line({4, 5, 6}, {40, 50, 60}, "Prediction");
    forecast.Forecast = true;
    forecast.Lower = {40, 30, 25};
    forecast.Upper = {40, 70, 95};
    d.Series.push_back(forecast);
    d.Legend = {true, TLegendAlignment::Bottom};
    TKVGraph graph;
    graph.resize(400, 300);
    graph.SetChart(d, {});
    // Three graphs are drawn: the lower bound, then the upper bound filled towards it, then the
    // forecast line.
    ASSERT_EQ(graph.graphCount(), 3);
    QCPGraph* lower = graph.graph(0);
    QCPGraph* upper = graph.graph(1);
    EXPECT_EQ(upper->channelFillGraph(), lower);
    EXPECT_NE(upper->brush().style(), Qt::NoBrush);
    // Data index 2 is x = 6, where the bounds are 25 and 95.
    EXPECT_EQ(lower->data()->at(2)->value, 25);
    EXPECT_EQ(upper->data()->at(2)->value, 95);
    EXPECT_EQ(graph.graph(2)->name(), "Prediction");
    EXPECT_EQ(graph.legend->itemCount(), 1) << "the bounds have no legend entry";
}

TEST(KVGraph, DrawsTheActiveSeriesOnTheResolvedRanges) {
    TKVGraph graph;
    graph.resize(400, 300);
    graph.SetChart(Sample(), {});
    // The original line and the bars are drawn, while the inactive forecast is not.
    EXPECT_EQ(graph.plottableCount(), 2) << "the hidden forecast is not drawn";
    EXPECT_EQ(graph.graph(0)->name(), "Original");
    EXPECT_EQ(graph.graph(0)->pen().color(), QColor(0, 0, 128));
    EXPECT_EQ(graph.graph(0)->dataCount(), 4);
    EXPECT_TRUE(std::isnan(graph.graph(0)->data()->at(2)->value)) << "a null point is a gap";
    auto* bars = qobject_cast<QCPBars*>(graph.plottable(1));
    ASSERT_TRUE(bars);
    EXPECT_DOUBLE_EQ(bars->width(), 0.5);
    EXPECT_EQ(graph.yAxis->range(), QCPRange(-5, 45));
    // With data at x = 1 to 4, the x axis runs from 0.5 to 4.5.
    EXPECT_EQ(graph.xAxis->range(), QCPRange(0.5, 4.5)) << "half a bar of room on each side";
    EXPECT_EQ(graph.yAxis->label(), "Sales");
    EXPECT_TRUE(graph.legend->visible());
    EXPECT_EQ(graph.legend->itemCount(), 2);

    // The setting goes over the base look; the base look stays.
    TKVGraph_Setting setting;
    setting.Left_Logarithmic = true;
    setting.Legend = 1;
    setting.Title = "Mine";
    graph.SetSetting(setting);
    EXPECT_EQ(graph.yAxis->scaleType(), QCPAxis::stLogarithmic);
    // The log scale keeps a positive lower limit even though the base minimum is -5.
    EXPECT_GT(graph.yAxis->range().lower, 0) << "values at or below zero are left out";
    EXPECT_FALSE(graph.legend->visible());
    EXPECT_EQ(graph.Description().Title, "Mine");
    // BaseLook keeps the description without the setting, so changing the setting again starts
    // from the same look.
    EXPECT_FALSE(graph.BaseLook().Left.Logarithmic);

    TKVGraph copy;
    TKVGraph::CopyChart(graph, copy);
    const TChartDescription& a = copy.Description();
    const TChartDescription& b = graph.Description();
    ASSERT_EQ(a.Series.size(), b.Series.size());
    EXPECT_EQ(a.Series[0].X, b.Series[0].X);
    EXPECT_TRUE(std::isnan(a.Series[0].Y[2])) << "null points stay null";
    EXPECT_EQ(a.Series[2], b.Series[2]);
    EXPECT_EQ(a.Left, b.Left);
    EXPECT_EQ(a.Legend, b.Legend);
    EXPECT_EQ(a.Title, b.Title);
    EXPECT_EQ(copy.Setting(), graph.Setting());
    EXPECT_EQ(copy.plottableCount(), graph.plottableCount());
}

TEST(KVGraph, LongLegendEntriesKeepTheirEnds) {
    TChartDescription d;
    d.Series.push_back(
        Line({1, 2}, {1, 2}, "Holt-Winters triple exponential smoothing(0.1,0.3,0.5)"));
    d.Series.push_back(
        Line({1, 2}, {2, 1}, "Holt-Winters triple exponential smoothing(0.1,0.3,0.7)"));
    d.Legend = {true, TLegendAlignment::Bottom};
    TKVGraph graph;
    // Two hundred pixels leave too little room for the names, which forces shortening.
    graph.resize(200, 200);
    graph.SetChart(d, {});
    ASSERT_EQ(graph.plottableCount(), 2);
    const QString a = graph.plottable(0)->name(), b = graph.plottable(1)->name();
    // QChar 0x2026 is the horizontal ellipsis. Both names differ only at their ends, so shortening
    // keeps the ends.
    EXPECT_TRUE(a.contains(QChar(0x2026))) << "the entry is shortened";
    EXPECT_TRUE(a.endsWith("0.5)")) << a.toStdString();
    EXPECT_TRUE(b.endsWith("0.7)")) << b.toStdString();
}

TEST(KVGraph, MouseInsideTheAxesReportsAxisValues) {
    TKVGraph graph;
    graph.resize(400, 300);
    TChartDescription d = Sample();
    d.Legend.Visible = false;
    graph.SetChart(d, {});
    // The graph is shown and exposed, then replotted, so the axis rect has real pixel geometry
    // before events are sent.
    graph.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
    graph.replot();
    QSignalSpy moved(&graph, &TKVGraph::MousePosition);
    QSignalSpy left(&graph, &TKVGraph::MouseLeftAxes);
    const QRect inside = graph.axisRect()->rect();
    const QPoint centre = inside.center();
    QMouseEvent move(QEvent::MouseMove, centre, graph.mapToGlobal(centre), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&graph, &move);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_NEAR(moved[0][0].toDouble(), graph.xAxis->pixelToCoord(centre.x()), 1e-9);
    // The centre of the y range from -5 to 45 is (-5 + 45) / 2 = 20.
    EXPECT_NEAR(moved[0][1].toDouble(), 20, 1);  // the middle of -5 … 45
    // The point (2, 2) lies outside the axis rect, so no new position is sent and MouseLeftAxes
    // fires once.
    const QPoint outside(2, 2);
    QMouseEvent away(QEvent::MouseMove, outside, graph.mapToGlobal(outside), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&graph, &away);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(left.count(), 1);
}

TEST(ChartPicture, FilesInEachFormatWithTheSaveColourOnlyInThePicture) {
    QTemporaryDir folder;
    TRecordingMessageSink messages;
    TKVGraph graph;
    graph.resize(320, 240);
    graph.SetChart(Sample(), {});
    const TColor saveColor = TColor::Rgb(255, 255, 0);
    for (TPictureKind kind : {TPictureKind::Bitmap, TPictureKind::Png, TPictureKind::Svg}) {
        const QString file = folder.filePath("chart." + PictureFormat(kind).Suffix);
        ASSERT_TRUE(SaveChartPicture(graph, file, kind, saveColor, messages)) << file.toStdString();
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // These are the file signatures: "BM" for bitmaps, the PNG signature, and the XML
        // declaration that opens SVG.
        const QByteArray expected = kind == TPictureKind::Bitmap ? "BM"
                                    : kind == TPictureKind::Png  ? "\x89PNG"
                                                                 : "<?xml";
        EXPECT_TRUE(bytes.startsWith(expected)) << file.toStdString();
    }
    const QImage png(folder.filePath("chart.png"));
    EXPECT_EQ(png.size(), QSize(320, 240));
    // The corner pixel shows the background, which in the written picture takes the save colour.
    EXPECT_EQ(png.pixelColor(1, 1), QColor(255, 255, 0)) << "the picture carries the save colour";
    EXPECT_EQ(graph.Description().Background, kChartFaceColor) << "the chart on screen does not";
    EXPECT_TRUE(messages.Entries().empty());

    // The folder is missing, so SaveChartPicture returns false and reports one error.
    EXPECT_FALSE(SaveChartPicture(graph, folder.filePath("missing/chart.png"), TPictureKind::Png,
                                  std::nullopt, messages));
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u) << "a failed write is reported";
}

TEST(GraphSettingDialog, OpensWithTheChartAndBuildsTheWorkingSetting) {
    TRecordingMessageSink messages;
    TKVGraph chart;
    TChartDescription base = Sample();
    // The chart's background is the selection colour, which the dialog shows as White.
    base.Background = kChartSelectionColor;
    base.Bottom.Grid = true;
    TKVGraph_Setting own;
    own.Title = "Own title";
    chart.SetChart(base, own);

    TFGraphSetting dialog(chart, messages);
    EXPECT_EQ(dialog.windowTitle(), "Specific graph settings");
    EXPECT_EQ(dialog.ColorBox()->currentText(), "White") << "the selection grey opens as white";
    EXPECT_EQ(dialog.LegendBox()->currentIndex(), 5);
    EXPECT_EQ(dialog.LegendBox()->count(), 6);
    EXPECT_EQ(dialog.TitleEdit()->text(), "Own title");
    EXPECT_EQ(dialog.LeftTitle()->text(), "Sales");
    EXPECT_TRUE(dialog.GridHorizontal()->isChecked()) << "the bottom axis grid";
    EXPECT_FALSE(dialog.GridVertical()->isChecked());

    // Blank titles and "none" stay unset; the six check boxes are always set.
    dialog.TitleEdit()->setText("   ");
    dialog.LeftTitle()->clear();
    dialog.ChooseColor(std::nullopt);
    dialog.LegendBox()->setCurrentIndex(2);
    TKVGraph_Setting w = dialog.WorkingSetting();
    EXPECT_FALSE(w.Color);
    EXPECT_FALSE(w.Title);
    EXPECT_FALSE(w.Left_Title);
    EXPECT_EQ(w.Legend, 2);
    EXPECT_EQ(w.Left_Visible, true);
    EXPECT_EQ(w.Left_Logarithmic, false);
    EXPECT_EQ(w.Bottom_Visible, true);
    EXPECT_EQ(w.Bottom_Logarithmic, false);
    EXPECT_EQ(w.Grid_Horizontal, true);
    EXPECT_EQ(w.Grid_Vertical, false);
    // HasSettings stays false until the dialog is accepted.
    EXPECT_FALSE(w.HasSettings);
    // The preview shows the working setting over the base look.
    dialog.LeftLogarithmic()->setChecked(true);
    EXPECT_TRUE(dialog.Preview()->Description().Left.Logarithmic);
    // Legend index 2 gives left alignment in the preview.
    EXPECT_EQ(dialog.Preview()->Description().Legend.Alignment, TLegendAlignment::Left);
    EXPECT_FALSE(dialog.Preview()->Description().TitleVisible) << "the chart's own title is not";

    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Result().HasSettings);
    EXPECT_EQ(dialog.Result().Left_Logarithmic, true);
    // The accepted setting is available only through Result(), and the chart keeps its own.
    EXPECT_FALSE(chart.Setting().Left_Logarithmic) << "the dialog does not change the chart";
}

TEST(GraphSettingDialog, ClearAsksAndEmptiesTheSetting) {
    TRecordingMessageSink messages;
    TKVGraph chart;
    chart.SetChart(Sample(), {});
    TFGraphSetting dialog(chart, messages);
    // On No the dialog stays rejected and its result unchanged. On Yes it is accepted with an
    // empty setting marked as edited.
    messages.QueueAnswer(TMessageAnswer::No);
    dialog.ClearButton()->click();
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              std::vector<std::string>{"Already clear all that specific graph settings ?"});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.Result().HasSettings) << "No changes nothing";
    messages.QueueAnswer(TMessageAnswer::Yes);
    dialog.ClearButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    TKVGraph_Setting cleared;
    cleared.HasSettings = true;
    EXPECT_EQ(dialog.Result(), cleared) << "emptied and marked as edited";
}

}  // namespace
}  // namespace qv
