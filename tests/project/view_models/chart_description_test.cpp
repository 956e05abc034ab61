/*
 * Tests turning a time-series chart tree into a chart description and the helpers around it. Each
 * serie kind maps to a setting, series type and legend title. Setup values decide legend, axis
 * gaps, titles, grids and background. Left-axis ranges follow fixed bounds, forecasts and
 * prediction intervals, and ResolveAxisRange yields the drawn ranges. The tests also cover stored
 * graph settings, chart copies, axis number text, and seasonal key labels made once and shared.
 * The fixture's Context points at its own setup, so any change to setup before a build is seen by
 * that build.
 */
#include "project/view_models/chart_description.h"
#include "project/view_models/chart_look.h"

#include <cmath>

#include <gtest/gtest.h>

#include "series/seasonal_labels.h"
#include "series/tree_fixture.h"
#include "settings/graph_setting.h"
#include "stat/regression.h"

namespace qv {
namespace {

class ChartDescription : public TTreeTest {
  protected:
    // Forecasts are hidden unless asked for; other context fields keep their defaults.
    TChartBuildContext Context(bool forecast = false) const {
        TChartBuildContext c;
        c.Setup = &setup;
        c.ShowForecast = forecast;
        return c;
    }
    TChartDescription Build(const TTimeSerie& t, bool forecast = false) const {
        return BuildChartDescription(t, Context(forecast));
    }
    // A child chart on the root's axis with series of the kinds given.
    TTimeSerie& Child(TTimeSerie& root, std::initializer_list<int> kinds) {
        // CopyAxisFromRoot puts the child on the root's X values, which the loop below depends on
        // for its count.
        TTimeSerie& child = root.AddChild();
        root.CopyAxisFromRoot(child);
        for (int kind : kinds) {
            TDataSerie& s = AddSerie(child, kind);
            // One value per root X, counting from zero, so a three-point root gives each serie the
            // values 0, 1, 2.
            for (int i = 0; i < root.XValues->Count(); ++i) s.Values.Add(double(i));
        }
        return child;
    }
};

TEST_F(ChartDescription, EachKindTakesItsSettingTypeAndLegendTitle) {
    struct Case {
        int kind;
        TDrawStyle style;
        // A member pointer, so the check below compares the address inside the fixture's setup and
        // not just equal contents.
        TGraphSerieSetting TSetup::*setting;
        TChartSeriesType type;
        const char* title;  // nullptr: the serie's own name
    };
    using S = TSetup;
    using T = TChartSeriesType;
    // One kind can map to different settings by draw style: OriginalCopy as points uses
    // Serie_OriginalCopyPoint, and Residuals uses Serie_RegressionResidue as bars but
    // Serie_Residual as a line.
    const Case cases[] = {
        {SerieKind::Original, TDrawStyle::Line, &S::Serie_Original, T::Line, "Original"},
        {SerieKind::OriginalCopy, TDrawStyle::Line, &S::Serie_OriginalCopy, T::Line, "Original"},
        {SerieKind::OriginalCopy, TDrawStyle::Points, &S::Serie_OriginalCopyPoint, T::Point,
         "Original"},
        {SerieKind::ConstantLinear, TDrawStyle::Line, &S::Serie_Constant, T::Line,
         "Constant linear"},
        {SerieKind::Constant45, TDrawStyle::Line, &S::Serie_Constant, T::Line, "Constant 45"},
        {SerieKind::NpPlot, TDrawStyle::Points, &S::Serie_NP, T::Point, "N_P"},
        {SerieKind::Acf, TDrawStyle::Bars, &S::Serie_ACF, T::VerticalBar, nullptr},
        {SerieKind::Pacf, TDrawStyle::Bars, &S::Serie_ACF, T::VerticalBar, nullptr},
        {SerieKind::Variance, TDrawStyle::Line, &S::Serie_Other, T::Line, "Variance"},
        {SerieKind::SecondDifference, TDrawStyle::Line, &S::Serie_Difference, T::Line,
         "Second_difference"},
        {SerieKind::RelativeIncrement, TDrawStyle::Line, &S::Serie_Difference, T::Line,
         "Relative_increment"},
        {SerieKind::Holt, TDrawStyle::Line, &S::Serie_ExponentialSmoothing, T::Line, nullptr},
        {SerieKind::CmaVar, TDrawStyle::Line, &S::Serie_MovingAverage, T::Line,
         "Moving_average(var)"},
        {SerieKind::Gompertz, TDrawStyle::Line, &S::Serie_Regression, T::Line, "Gompertz curve"},
        {SerieKind::PolynomialRegression, TDrawStyle::Line, &S::Serie_Regression, T::Line, nullptr},
        {SerieKind::HoltWintersPrediction, TDrawStyle::Line, &S::Serie_PredictionExponential,
         T::Line, "Prediction"},
        {SerieKind::ArmaPrediction, TDrawStyle::Line, &S::Serie_PredictionRegression, T::Line,
         "Prediction"},
        {SerieKind::Residuals, TDrawStyle::Bars, &S::Serie_RegressionResidue, T::VerticalBar,
         nullptr},
        {SerieKind::Residuals, TDrawStyle::Line, &S::Serie_Residual, T::Line, nullptr},
        {SerieKind::CumulativeHistogram, TDrawStyle::Bars, &S::Serie_Histogram, T::VerticalBar,
         "Histogram"},
        {SerieKind::NormalCumulative, TDrawStyle::Line, &S::Serie_Distribution, T::Line, nullptr},
        {SerieKind::SeasonalFactorsByKey, TDrawStyle::Bars, &S::Serie_SeasonalFactor_ByKey,
         T::VerticalBar, nullptr},
        {SerieKind::TrendSeasonal, TDrawStyle::Line, &S::Serie_DecompositionTrendAndSeasonal,
         T::Line, nullptr},
        {SerieKind::SignificanceBottom, TDrawStyle::Line, &S::Serie_SignificanceLimit, T::Line,
         nullptr},
        {SerieKind::Arma, TDrawStyle::Line, &S::Serie_ARMA, T::Line, nullptr},
    };
    // Every case adds its serie to this one two-point root.
    TTimeSerie& root = MakeRoot({1, 2});
    for (const Case& c : cases) {
        TDataSerie& s = AddSerie(root, c.kind);
        s.DrawStyle = c.style;
        // A distinct name per kind, so the cases that expect the serie's own name can't pass by
        // accident.
        s.Name = "own " + std::to_string(c.kind);
        const TSerieAppearance a = SerieAppearance(s, setup);
        EXPECT_EQ(a.Setting, &(setup.*c.setting)) << c.kind;
        EXPECT_EQ(a.Type, c.type) << c.kind;
        EXPECT_EQ(a.Title, c.title ? c.title : s.Name) << c.kind;
    }
    // The partial-sum title carries PartCount: with 3 it reads "Partial sum(3)".
    TDataSerie& sums = AddSerie(root, SerieKind::PartialSums);
    sums.PartCount = 3;
    EXPECT_EQ(SerieAppearance(sums, setup).Title, "Partial sum(3)");
    EXPECT_EQ(SerieAppearance(sums, setup).Setting, &setup.Serie_PartialSum);
    EXPECT_EQ(SerieAppearance(AddSerie(root, SerieKind::SeasonalFactors), setup).PenWidth, 1)
        << "seasonal factors are drawn thin";
}

TEST_F(ChartDescription, ApplyingAppearanceSettingsToSeries) {
    // The seasonal factors by key: green borders, no fill, lighter green series colour.
    TChartSeries bar;
    // The setup defaults give this colour set; the test does not change them.
    ApplyToBar(setup.Serie_SeasonalFactor_ByKey, bar);
    EXPECT_EQ(bar.Pen.Color, kColorGreen);
    EXPECT_EQ(bar.Brush.Style, static_cast<std::uint8_t>(TBrushStyle::Clear));
    EXPECT_EQ(bar.Color, kColorLighterGreen);
    EXPECT_EQ(bar.BarWidthPercent, 70);

    TChartSeries residue;
    ApplyToBar(setup.Serie_RegressionResidue, residue);
    EXPECT_EQ(residue.BarWidthPercent, 5);
    EXPECT_EQ(residue.Pen.Style, static_cast<std::uint8_t>(TPenStyle::Clear));

    // Codes 0, 1, 3 and 5 give 70, 5, 15 and 25 percent; the other codes tried, up to 255, fall
    // back to 70.
    for (auto [code, percent] :
         {std::pair{0, 70}, {1, 5}, {3, 15}, {5, 25}, {6, 70}, {7, 70}, {13, 70}, {255, 70}})
        EXPECT_EQ(BarWidthPercentOf(static_cast<std::uint8_t>(code)), percent) << code;

    TChartSeries line;
    ApplyToLine(setup.Serie_Original, line);
    EXPECT_EQ(line.Color, kColorNavy);
    EXPECT_EQ(line.Pen, (TChartPen{kColorNavy, 2, 0}));
    EXPECT_TRUE(line.Pointer.Visible);
    // Only the product is checked, so any pointer size with area 4 passes.
    EXPECT_EQ(line.Pointer.Width * line.Pointer.Height, 4);

    TChartSeries point;
    ApplyToPoint(setup.Serie_NP, point);
    EXPECT_EQ(point.Color, kColorBlack);
    EXPECT_EQ(point.Pointer.Style, static_cast<std::uint8_t>(TPointerStyle::Circle));
    EXPECT_EQ(point.Pointer.Pen.Color, kColorBlack);
    EXPECT_EQ(point.Pointer.Brush, (TChartBrush{kColorWhite, 7}));
}

TEST_F(ChartDescription, LegendFollowsTheModeAndTheCountOfRealSeries) {
    TTimeSerie& root = MakeRoot({1, 2, 3});
    TTimeSerie& single = Child(root, {3, 4});    // a copy and a constant line: one real serie
    TTimeSerie& double_ = Child(root, {3, 19});  // two real series
    struct Case {
        int mode;
        const TTimeSerie* chart;
        bool noLegend;
        bool shown;
    };
    const Case cases[] = {
        {0, &double_, false, false}, {1, &single, false, true},  {2, &single, false, false},
        {2, &double_, false, true},  {2, &double_, true, false}, {1, &single, true, false},
    };
    for (const Case& c : cases) {
        setup.Legend = static_cast<std::uint8_t>(c.mode);
        // The cases hold const pointers for the table, but the charts themselves belong to the
        // fixture and may be changed.
        const_cast<TTimeSerie*>(c.chart)->NoLegend = c.noLegend;
        EXPECT_EQ(Build(*c.chart).Legend.Visible, c.shown)
            << "mode " << c.mode << " series " << c.chart->RealSerieCount();
    }
    setup.Legend = 1;
    // The fifth case left NoLegend set on this chart, which would hide the legend in the position
    // checks.
    double_.NoLegend = false;
    // LegendPos 0 to 3 maps to left, right, bottom and top.
    const std::pair<int, TLegendAlignment> sides[] = {{0, TLegendAlignment::Left},
                                                      {1, TLegendAlignment::Right},
                                                      {2, TLegendAlignment::Bottom},
                                                      {3, TLegendAlignment::Top}};
    for (auto [pos, side] : sides) {
        setup.LegendPos = static_cast<std::uint8_t>(pos);
        EXPECT_EQ(Build(double_).Legend.Alignment, side) << pos;
    }
}

TEST_F(ChartDescription, RegressionEquationInTheLegendWithSignificantDigits) {
    TTimeSerie& root = MakeRoot({1, 2, 3});
    TTimeSerie& chart = Child(root, {SerieKind::LinearRegression, SerieKind::OriginalCopy});
    auto line = std::make_unique<TLinearRegression>();
    line->SetA(1234.56789);
    line->SetB(-0.0000123456);
    line->SetCalculated(true);
    // The regression is attached to the first serie, the LinearRegression one, whose legend entry
    // then shows the equation.
    chart.DataSeries[0].Regression = std::move(line);
    const TChartDescription d = Build(chart);
    // Both numbers keep six significant digits: A becomes 1234.57 and B, negative, is written as a
    // minus followed by 1.23456E-5.
    EXPECT_EQ(d.Equation, "y = 1234.57 - 1.23456E-5x");
    ASSERT_EQ(d.Series.size(), 2u);
    EXPECT_EQ(d.Series[0].Title, d.Equation) << "the legend reads the equation";
    EXPECT_EQ(d.Series[1].Title, "Original") << "the other entries keep their titles";
    // Without a regression the equation stays empty.
    EXPECT_EQ(Build(Child(root, {SerieKind::OriginalCopy, 19})).Equation, "");
}

TEST_F(ChartDescription, LeftAxisRangeWithGapsFixedBoundsAndForecasts) {
    setup.BottomGapPercent = 10;
    setup.TopGapPercent = 10;
    TTimeSerie& root = MakeRoot({0, 40, 100});
    TChartDescription chart = Build(root);
    EXPECT_FALSE(chart.Left.Automatic);
    // The range 0 to 100 widens by 10 below; the expected 111 above matches a top gap of 10% of
    // the already widened span 110.
    EXPECT_DOUBLE_EQ(chart.Left.Minimum, -10);
    EXPECT_DOUBLE_EQ(chart.Left.Maximum, 111);

    setup.BottomGapPercent = 0;
    setup.TopGapPercent = 0;
    // A fixed minimum replaces the computed one; with the gaps at zero the maximum stays exactly
    // 100.
    root.YAxisMin = -50.0;
    chart = Build(root);
    EXPECT_DOUBLE_EQ(chart.Left.Minimum, -50);
    EXPECT_DOUBLE_EQ(chart.Left.Maximum, 100);
    // kNull clears the fixed minimum for the forecast checks below.
    root.YAxisMin = kNull;

    // A forecast widens the range only while the forecasts are shown.
    TDataSerie& forecast = root.ForecastSeries.Add();
    forecast.Kind = SerieKind::RegressionPrediction;
    // The forecast points get their own X values, 3 and 4, after the three data points.
    root.ForecastX.Add(3.0);
    root.ForecastX.Add(4.0);
    forecast.Values.Add(100.0);
    forecast.Values.Add(250.0);
    // A hidden forecast is still in the description, marked as forecast but inactive, and its 250
    // does not widen the range.
    chart = Build(root, false);
    EXPECT_DOUBLE_EQ(chart.Left.Maximum, 100);
    ASSERT_EQ(chart.Series.size(), 2u);
    EXPECT_FALSE(chart.Series[1].Active);
    EXPECT_TRUE(chart.Series[1].Forecast);
    EXPECT_EQ(chart.Series[1].X, (std::vector<double>{3, 4}));
    chart = Build(root, true);
    EXPECT_DOUBLE_EQ(chart.Left.Maximum, 250);
    EXPECT_TRUE(chart.Series[1].Active);

    EXPECT_TRUE(chart.Series[1].Lower.empty()) << "no interval";

    // The prediction interval travels with the forecast and widens the range too.
    forecast.Lower.Add(100.0);
    forecast.Lower.Add(180.0);
    forecast.Upper.Add(100.0);
    forecast.Upper.Add(320.0);
    forecast.IntervalLevel = 0.95;
    chart = Build(root, true);
    // The upper bound 320 is above the forecast's own 250, so it sets the maximum.
    EXPECT_DOUBLE_EQ(chart.Left.Maximum, 320);
    EXPECT_EQ(chart.Series[1].Lower, (std::vector<double>{100, 180}));
    EXPECT_EQ(chart.Series[1].Upper, (std::vector<double>{100, 320}));

    // Switching the forecast off again narrows the range without a rebuild.
    TChartBuildContext off = Context(false);
    // The description is updated in place from the tree and the context; the serie and the range
    // follow the forecast switch.
    ApplyForecastVisibility(chart, root, off);
    EXPECT_FALSE(chart.Series[1].Active);
    EXPECT_DOUBLE_EQ(chart.Left.Maximum, 100);

    // With KeepAxis the left axis is left to the chart's automatic range instead of fixed bounds.
    root.KeepAxis = true;
    EXPECT_TRUE(Build(root).Left.Automatic) << "a free axis stays automatic";
}

TEST_F(ChartDescription, AxisLikeOriginalCopiesTheOriginalChartRange) {
    TTimeSerie& root = MakeRoot({5, 6, 7});
    TTimeSerie& child = Child(root, {53});
    child.AxisLikeOriginal = true;
    TChartBuildContext c = Context();
    EXPECT_DOUBLE_EQ(BuildChartDescription(child, c).Left.Maximum, 2 + 2.06 * 0.03)
        << "no original chart in the box: the chart's own values";
    // Once the original chart's range is known it is copied exactly and the left axis is fixed.
    c.OriginalLeftRange = std::pair{-3.0, 42.0};
    const TChartDescription chart = BuildChartDescription(child, c);
    EXPECT_FALSE(chart.Left.Automatic);
    EXPECT_EQ(chart.Left.Minimum, -3.0);
    EXPECT_EQ(chart.Left.Maximum, 42.0);
}

TEST_F(ChartDescription, ConstantAndEmptySeriesGetAUsableRange) {
    setup.BottomGapPercent = 0;
    setup.TopGapPercent = 0;
    TTimeSerie& constant = MakeRoot({7, 7, 7});
    // A constant serie has no span, so the range is opened equally on both sides of 7.
    TChartDescription chart = Build(constant);
    EXPECT_LT(chart.Left.Minimum, 7);
    EXPECT_GT(chart.Left.Maximum, 7);
    EXPECT_DOUBLE_EQ(chart.Left.Maximum - 7, 7 - chart.Left.Minimum);

    TTimeSerie& zero = MakeRoot({0, 0});
    // All zeros give the range -1 to 1.
    chart = Build(zero);
    EXPECT_DOUBLE_EQ(chart.Left.Minimum, -1);
    EXPECT_DOUBLE_EQ(chart.Left.Maximum, 1);

    TTimeSerie& nulls = MakeRoot({NAN, NAN});
    chart = Build(nulls);
    EXPECT_TRUE(chart.Left.Automatic) << "no numbers: nothing to fix the axis to";
    // Even with nothing fixed, the resolved range must still have its minimum below its maximum so
    // the axis can be drawn.
    const TAxisRange r = ResolveAxisRange(chart, TChartAxisId::Left);
    EXPECT_LT(r.Minimum, r.Maximum);
    EXPECT_TRUE(std::isnan(chart.Series[0].Y[0])) << "a missing value is a null point";
}

TEST_F(ChartDescription, ResolvedRangesOfAutomaticFixedAndLogarithmicAxes) {
    TChartDescription chart;
    TChartSeries line;
    line.X = {1, 2, 3, 4};
    line.Y = {-5, 0, 10, NAN};
    chart.Series.push_back(line);
    // The NaN point is left out, so the Y range is -5 to 10 while the X range still runs 1 to 4.
    EXPECT_EQ(ResolveAxisRange(chart, TChartAxisId::Left), (TAxisRange{-5, 10, false}));
    EXPECT_EQ(ResolveAxisRange(chart, TChartAxisId::Bottom), (TAxisRange{1, 4, false}));

    chart.Left.Logarithmic = true;
    EXPECT_EQ(ResolveAxisRange(chart, TChartAxisId::Left), (TAxisRange{1, 100, true}))
        << "only positive values count; a single one is widened by a decade";
    chart.Series[0].Y = {0.5, -1, 20, 8};
    // The negative -1 is skipped, so 0.5 is the smallest value and 20 the largest.
    EXPECT_EQ(ResolveAxisRange(chart, TChartAxisId::Left), (TAxisRange{0.5, 20, true}));
    chart.Left.Automatic = false;
    chart.Left.Minimum = -10;
    chart.Left.Maximum = 30;
    // The fixed minimum -10 can't be shown on a log axis, so the smallest positive value 0.5 takes
    // its place while the fixed 30 is kept.
    EXPECT_EQ(ResolveAxisRange(chart, TChartAxisId::Left), (TAxisRange{0.5, 30, true}));
    chart.Series[0].Y = {-1, -2, 0, NAN};
    EXPECT_FALSE(ResolveAxisRange(chart, TChartAxisId::Left).Logarithmic)
        << "nothing positive: drawn linear";

    TChartDescription bars;
    TChartSeries b;
    b.Type = TChartSeriesType::VerticalBar;
    b.X = {10, 12, 14};
    b.Y = {3, 4, 5};
    bars.Series.push_back(b);
    // Bar X values 10 to 14 are widened by 1 on each side so the outer bars fit.
    EXPECT_EQ(ResolveAxisRange(bars, TChartAxisId::Bottom), (TAxisRange{9, 15, false}));
    EXPECT_EQ(ResolveAxisRange(bars, TChartAxisId::Left), (TAxisRange{0, 5, false}))
        << "bars stand on zero";
    bars.Series[0].Active = false;
    // An inactive serie adds no values, leaving the empty range 0 to 1.
    EXPECT_EQ(ResolveAxisRange(bars, TChartAxisId::Left), (TAxisRange{0, 1, false}));
}

TEST_F(ChartDescription, TitlesGridsLabelsAndSelection) {
    TTimeSerie& root = MakeRoot({1, 2, 3}, {10, 20, 30});
    root.RefreshCaptions();
    root.XCaption = "Month";
    root.YCaption = "Sales";
    TChartDescription chart = Build(root);
    // With default setup the title stays hidden and the bottom title is empty even though XCaption
    // is set.
    EXPECT_FALSE(chart.TitleVisible);
    EXPECT_TRUE(chart.Bottom.Title.empty());
    EXPECT_EQ(chart.Bottom.LabelStyle, TAxisLabelStyle::Value);
    EXPECT_EQ(chart.Background, kChartFaceColor);

    setup.ShowTitle = true;
    setup.ShowYTitle = true;
    setup.HorizontalGridVisible = true;
    root.ForceXCaption = true;
    TVariable& labels = root.XLabels.Edit();
    // The labels are keyed by X and added out of order; the X of 30 has no label, so its point
    // gets an empty one.
    labels.AddWithKey(Value::Text("Feb"), 20.0);
    labels.AddWithKey(Value::Text("Jan"), 10.0);
    TChartBuildContext c = Context();
    // A selected chart gets the selection background; SelectionType 1 below keeps the face colour.
    c.Selected = true;
    chart = BuildChartDescription(root, c);
    EXPECT_TRUE(chart.TitleVisible);
    EXPECT_EQ(chart.Title, "Original data");
    EXPECT_EQ(chart.Bottom.Title, "Month");
    EXPECT_EQ(chart.Left.Title, "Sales");
    EXPECT_TRUE(chart.Left.Grid);
    EXPECT_FALSE(chart.Bottom.Grid);
    EXPECT_EQ(chart.Bottom.LabelStyle, TAxisLabelStyle::Text);
    EXPECT_EQ(chart.Series[0].Labels, (std::vector<std::string>{"Jan", "Feb", ""}))
        << "each point takes the label of its X";
    EXPECT_EQ(chart.Background, kChartSelectionColor);
    c.SelectionType = 1;
    EXPECT_EQ(BuildChartDescription(root, c).Background, kChartFaceColor) << "framed only";

    TTimeSerie& curve = Child(root, {46});
    EXPECT_TRUE(Build(curve).Series[0].Labels.empty()) << "the normal curve has no labels";

    TTimeSerie& periodogram = MakeRoot({1, 2});
    periodogram.DataSeries[0].Kind = SerieKind::Periodogram;
    // The periodogram's bottom axis shows whole numbers.
    EXPECT_EQ(Build(periodogram).Bottom.ValueFormat, TAxisValueFormat::Integer);
    TTimeSerie& histogram = MakeRoot({1, 2});
    histogram.DataSeries[0].Kind = SerieKind::Histogram;
    histogram.DataSeries[0].DrawStyle = TDrawStyle::Bars;
    // A histogram drawn as bars loses its bottom ticks.
    chart = Build(histogram);
    EXPECT_FALSE(chart.Bottom.Ticks);
    EXPECT_FALSE(chart.Bottom.MinorTicks);
    EXPECT_EQ(chart.Series[0].Type, TChartSeriesType::VerticalBar);
}

TEST_F(ChartDescription, GraphSettingAppliesOnlyWhatIsSet) {
    TChartDescription chart;
    chart.Legend = {true, TLegendAlignment::Right};
    chart.Title = "built";
    chart.TitleVisible = true;
    chart.Left.Grid = true;
    const TChartDescription built = chart;

    // With HasSettings on but no field set, nothing may change.
    TKVGraph_Setting empty;
    empty.HasSettings = true;
    ApplyGraphSetting(empty, chart);
    EXPECT_EQ(chart, built) << "an emptied setting changes nothing";

    TKVGraph_Setting leftHidden;
    // Setting one field changes only the matching part of the chart.
    leftHidden.Left_Visible = false;
    ApplyGraphSetting(leftHidden, chart);
    TChartDescription expected = built;
    expected.Left.Visible = false;
    EXPECT_EQ(chart, expected) << "only the left axis is hidden";

    TKVGraph_Setting all;
    all.Color = kColorWhite;
    // Legend code 3 shows the legend at the top.
    all.Legend = 3;
    all.Title = "mine";
    all.Left_Title = "L";
    all.Left_Logarithmic = true;
    all.Bottom_Visible = false;
    all.Bottom_Title = "B";
    all.Bottom_Logarithmic = false;
    all.Grid_Horizontal = true;
    all.Grid_Vertical = false;
    ApplyGraphSetting(all, chart);
    EXPECT_EQ(chart.Background, kColorWhite);
    EXPECT_EQ(chart.Legend, (TChartLegend{true, TLegendAlignment::Top}));
    EXPECT_EQ(chart.Title, "mine");
    EXPECT_EQ(chart.Left.Title, "L");
    EXPECT_TRUE(chart.Left.Logarithmic);
    EXPECT_FALSE(chart.Bottom.Visible);
    EXPECT_EQ(chart.Bottom.Title, "B");
    EXPECT_TRUE(chart.Bottom.Grid) << "Grid_Horizontal is the bottom axis grid";
    EXPECT_FALSE(chart.Left.Grid) << "Grid_Vertical is the left axis grid";

    // Codes 1 to 5 map to hidden, left, top, right and bottom; ReadLegendFromChart turns the chart
    // state back into the same code.
    for (auto [code, visible, side] : {std::tuple{1, false, TLegendAlignment::Top},
                                       {2, true, TLegendAlignment::Left},
                                       {4, true, TLegendAlignment::Right},
                                       {5, true, TLegendAlignment::Bottom}}) {
        TKVGraph_Setting s;
        s.Legend = static_cast<std::uint8_t>(code);
        ApplyGraphSetting(s, chart);
        EXPECT_EQ(chart.Legend.Visible, visible) << code;
        if (visible) {
            EXPECT_EQ(chart.Legend.Alignment, side) << code;
        }
        EXPECT_EQ(ReadLegendFromChart(chart), code) << code;
    }
    chart.Legend = {false, TLegendAlignment::Left};
    TKVGraph_Setting show;
    // An unknown code shows the legend but keeps the alignment it had.
    show.Legend = 9;
    ApplyGraphSetting(show, chart);
    EXPECT_EQ(chart.Legend, (TChartLegend{true, TLegendAlignment::Left}))
        << "a code above 5 only shows the legend";
}

TEST_F(ChartDescription, CopyChartKeepsSeriesPointsAndAxes) {
    TTimeSerie& root = MakeRoot({1, NAN, 3});
    // The root has a NaN value, so the copied series also carry a null point.
    TTimeSerie& child = Child(root, {3, 19});
    child.DataSeries[0].DrawStyle = TDrawStyle::Points;
    TChartDescription source = Build(child);
    TChartSeries pie;
    pie.Type = TChartSeriesType::Pie;
    source.Series.push_back(pie);
    source.Left.Title = "left";
    source.Background = kColorRed;
    TChartDescription target;
    target.Series.push_back(pie);
    // The target's own pie serie does not survive: it ends up with exactly the two copied series
    // from the source.
    CopyChart(source, target);
    ASSERT_EQ(target.Series.size(), 2u) << "only line, point and bar series are copied";
    EXPECT_EQ(target.Series[0], source.Series[0]);
    EXPECT_EQ(target.Series[1], source.Series[1]);
    EXPECT_EQ(target.Left, source.Left);
    EXPECT_EQ(target.Bottom, source.Bottom);
    EXPECT_EQ(target.Background, kColorRed);
}

TEST(AxisValueText, NumberPictures) {
    const std::tuple<double, TAxisValueFormat, const char*> cases[] = {
        {0, TAxisValueFormat::UpToThreeDecimals, "0"},
        {1234567.5, TAxisValueFormat::UpToThreeDecimals, "1,234,567.5"},
        {-1234.56789, TAxisValueFormat::UpToThreeDecimals, "-1,234.568"},
        {0.1 + 0.2, TAxisValueFormat::UpToThreeDecimals, "0.3"},
        {-0.0001, TAxisValueFormat::UpToThreeDecimals, "0"},
        {999.9996, TAxisValueFormat::UpToThreeDecimals, "1,000"},
        {1234.5, TAxisValueFormat::Integer, "1,235"},
        {-999, TAxisValueFormat::Integer, "-999"},
        {100, TAxisValueFormat::Integer, "100"},
    };
    for (const auto& [value, format, text] : cases)
        EXPECT_EQ(FormatAxisValue(value, format), text) << value;
    // A missing value gives empty text.
    EXPECT_EQ(FormatAxisValue(NAN, TAxisValueFormat::Integer), "");
}

TEST_F(ChartDescription, SeasonalKeyLabelsMadeOnceGiveTheSameCharts) {
    TTimeSerie& root = MakeRoot({10, 20, 30, 40});
    root.IsSeasonal = true;
    for (const char* key : {"01.2020", "02.2020", "01.2021", "02.2021"})
        root.SeasonalKeys.Edit().Add(Value::Text(key));
    TTimeSerie& onAxis = Child(root, {SerieKind::FirstDifference});
    // This child gets its own X values instead of the root's axis.
    TTimeSerie& ownAxis = root.AddChild();
    TDataSerie& own = AddSerie(ownAxis, SerieKind::FirstDifference);
    for (double x : {1.0, 2.0}) {
        ownAxis.XValues.Edit().Add(x);
        own.Values.Add(x);
    }
    // The labels are made once from the root and shared through the context.
    const std::unordered_map<double, std::string> labels = SeasonalKeyLabels(root);
    TChartBuildContext shared = Context();
    shared.LabelsRoot = &root;
    shared.RootKeyLabels = &labels;
    for (const TTimeSerie* t : {&onAxis, &ownAxis}) {
        const TChartDescription once = BuildChartDescription(*t, shared);
        const TChartDescription each = Build(*t);
        ASSERT_EQ(once.Series.size(), each.Series.size());
        // Shared labels must give the same result as labels made inside each build.
        EXPECT_EQ(once.Series[0].Labels, each.Series[0].Labels);
        EXPECT_EQ(once.Bottom.LabelStyle, each.Bottom.LabelStyle);
    }
    EXPECT_EQ(BuildChartDescription(onAxis, shared).Series[0].Labels,
              (std::vector<std::string>{"01.2020", "02.2020", "01.2021", "02.2021"}));
    EXPECT_TRUE(BuildChartDescription(ownAxis, shared).Series[0].Labels.empty())
        << "a chart on its own axis has no key labels";
}

}  // namespace
}  // namespace qv
