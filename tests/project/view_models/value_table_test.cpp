/*
 * Tests FillValueTable, which turns one chart node of a time serie tree into the captioned columns
 * and text rows of its value table, formatted with the setup's decimals and null text. A root
 * shows its values as y, while each serie of a child gets a y(kind) column. Series with their own
 * X are read at the chart's X. Period and seasonal columns are added when asked for, and the
 * forecast column is always present but hidden. ForecastRows flags each row that a forecast added.
 */
#include "project/view_models/value_table.h"

#include <gtest/gtest.h>

#include "series/seasonal.h"
#include "series/tree_fixture.h"

namespace qv {
namespace {

using Row = std::vector<std::string>;

// Marks each hidden column with a trailing *, so visibility is checked together with the caption.
std::vector<std::string> Captions(const TValueTable& t) {
    std::vector<std::string> captions;
    for (const auto& c : t.Columns) captions.push_back(c.Caption + (c.Visible ? "" : "*"));
    return captions;
}

class ValueTable : public TTreeTest {};

TEST_F(ValueTable, OneSerieWithNullsLabelsAndWeights) {
    setup.DecimalNumberCount = 2;
    setup.NullValue = "-";
    // Y values 1.5, NaN and 3 at X 10, 20 and 30; the NaN prints as the null text "-".
    TTimeSerie& root = MakeRoot({1.5, NAN, 3}, {10, 20, 30});
    root.RefreshCaptions();
    TValueTable table = FillValueTable(root, setup);
    EXPECT_EQ(table.Caption, " Original data values");
    // On a root the single serie is captioned plain y, and the forecast column is present but
    // hidden even with no forecast.
    EXPECT_EQ(Captions(table), (std::vector<std::string>{"x", "y", "forecast*"}));
    ASSERT_EQ(table.Rows.size(), 3u);
    EXPECT_EQ(table.Rows[0], (Row{"10", "1.50", ""})) << "whole X without decimals";
    EXPECT_EQ(table.Rows[1], (Row{"20", "-", ""}));
    EXPECT_EQ(table.ForecastRows, (std::vector<bool>{false, false, false}));

    setup.ShowPeriodInTable = true;
    // Labels are keyed by X: Feb replaces the X 20 of row 1, and the other rows keep their
    // numbers.
    root.XLabels.Edit().AddWithKey(Value::Text("Feb"), 20.0);
    table = FillValueTable(root, setup);
    // ShowPeriodInTable adds an m column just before the forecast column.
    EXPECT_EQ(Captions(table), (std::vector<std::string>{"x", "y", "m", "forecast*"}));
    EXPECT_EQ(table.Rows[1], (Row{"Feb", "-", "1.00", ""})) << "a labelled X shows its label";
}

TEST_F(ValueTable, CurvesOnTheirOwnAxisAreReadAtTheChartsXAndForecastsFollow) {
    setup.DecimalNumberCount = 1;
    TTimeSerie& root = MakeRoot({1, 2, 3});
    TTimeSerie& child = root.AddChild();
    root.CopyAxisFromRoot(child);
    TDataSerie& copy = AddSerie(child, SerieKind::OriginalCopy);
    TDataSerie& fit = AddSerie(child, SerieKind::LinearRegression);
    TDataSerie& curve = AddSerie(child, SerieKind::NormalDensity);
    TDataSerie& point = AddSerie(child, SerieKind::NormalCumulative);
    for (double v : {1, 2, 3}) {
        copy.Values.Add(v);
        fit.Values.Add(v + 0.5);
    }
    // The normal curve has its own X, so it is read at the chart's X along straight lines: at x=1,
    // 0+(1/2.5)·5 = 2.0; at x=3, 5+(0.5/1.5)·3 = 6.0.
    for (double x : {0.0, 2.5, 4.0}) curve.XValues.Edit().Add(x);
    for (double y : {0.0, 5.0, 8.0}) curve.Values.Add(y);
    point.XValues.Edit().Add(0.0);
    point.Values.Add(9.0);
    // The forecast: the anchor repeats the last X, then two new points.
    TDataSerie& forecast = child.ForecastSeries.Add();
    forecast.Kind = SerieKind::RegressionPrediction;
    forecast.Source = &fit;
    // The anchor at x=3 lands on an existing row, so only x=4 and x=5 become new rows. The
    // forecast values fill the column of its Source, the fit.
    for (double x : {3, 4, 5}) child.ForecastX.Add(x);
    for (double y : {3.5, 4.5, 5.5}) forecast.Values.Add(y);

    const TValueTable table = FillValueTable(child, setup);
    EXPECT_EQ(Captions(table),
              (std::vector<std::string>{"x", "y(Original copy)", "y(Linear regression)",
                                        "y(Normal distribution)", "forecast*"}))
        << "a lone point on an axis of its own is no curve";
    ASSERT_EQ(table.Rows.size(), 5u);
    EXPECT_EQ(table.Rows[0], (Row{"1", "1.0", "1.5", "2.0", ""}));
    EXPECT_EQ(table.Rows[2], (Row{"3", "3.0", "3.5", "6.0", ""})) << "between 2.5 and 4";
    // Forecast rows leave the copy and curve columns empty and put yes in the hidden forecast
    // column.
    EXPECT_EQ(table.Rows[3], (Row{"4", "", "4.5", "", "yes"}));
    EXPECT_EQ(table.Rows[4], (Row{"5", "", "5.5", "", "yes"}));
    EXPECT_EQ(table.ForecastRows, (std::vector<bool>{false, false, false, true, true}));

    // With forecast X 3 and 3.5 one X needs a decimal, so every X, the old rows included, prints
    // with the setup's one decimal.
    child.ForecastX.Clear();
    child.ForecastX.Add(3.0);
    child.ForecastX.Add(3.5);
    EXPECT_EQ(FillValueTable(child, setup).Rows[0][0], "1.0")
        << "one X with decimals: all keep them";
}

TEST_F(ValueTable, HistogramShowsClassesCountsAndItsCurve) {
    setup.DecimalNumberCount = 2;
    TTimeSerie& root = MakeRoot({1, 2, 3});
    TTimeSerie& histogram = root.AddChild();
    for (double centre : {1.5, 2.5}) histogram.XValues.Edit().Add(centre);
    // Each class label is keyed by its centre, so the x column shows the label instead of 1.5 or
    // 2.5.
    histogram.XLabels.Edit().AddWithKey(Value::Text("1.0-2.0"), 1.5);
    histogram.XLabels.Edit().AddWithKey(Value::Text("2.0-3.0"), 2.5);
    TDataSerie& bars = AddSerie(histogram, SerieKind::Histogram);
    bars.XValues.ShareFrom(histogram.XValues);
    bars.Values.Add(4.0);
    bars.Values.Add(6.0);
    TDataSerie& curve = AddSerie(histogram, SerieKind::NormalDensity);
    // There is one row per histogram X, and the curve is read at 1.5 and 2.5; its point at 2.0
    // makes no row of its own.
    for (double x : {1.5, 2.0, 2.5}) curve.XValues.Edit().Add(x);
    for (double y : {3.0, 5.0, 4.0}) curve.Values.Add(y);

    const TValueTable table = FillValueTable(histogram, setup);
    EXPECT_EQ(Captions(table), (std::vector<std::string>{"x", "y(Histogram)",
                                                         "y(Normal distribution)", "forecast*"}));
    ASSERT_EQ(table.Rows.size(), 2u);
    EXPECT_EQ(table.Rows[0], (Row{"1.0-2.0", "4.00", "3.00", ""}));
    EXPECT_EQ(table.Rows[1], (Row{"2.0-3.0", "6.00", "4.00", ""}));
}

TEST_F(ValueTable, SeasonalChartsShowKeysIndexesAndFactors) {
    setup.DecimalNumberCount = 2;
    TTimeSerie& root = MakeRoot({10, 20, 30, 40});
    // The root has keys and season numbers but no seasonal model, so the detrended index and
    // factor columns exist but stay hidden.
    root.IsSeasonal = true;
    for (const char* key : {"01.2020", "02.2020", "01.2021", "02.2021"})
        root.SeasonalKeys.Edit().Add(Value::Text(key));
    for (double s : {1, 2, 1, 2}) root.SeasonIndexes.Edit().Add(s);
    EXPECT_EQ(
        Captions(FillValueTable(root, setup)),
        (std::vector<std::string>{"x", "y", "Seasonal key(entire)", "Seasonal key",
                                  "Seasonal index (detrended)*", "Seasonal factor*", "forecast*"}))
        << "columns empty in every row are hidden";

    TTimeSerie& child = root.AddChild();
    root.CopyAxisFromRoot(child);
    TDataSerie& adjusted = AddSerie(child, SerieKind::SeasonallyAdjusted);
    for (double v : {11, 19, 31, 39}) adjusted.Values.Add(v);
    // The model gives each point a detrended index and a factor, so row 1 shows its index 1 as
    // 1.00 and its factor as 1.10.
    auto model = std::make_shared<TSeasonal>();
    for (double v : {-1, 1, -1, 1}) model->PointIndexes.Add(v);
    for (double v : {0.9, 1.1, 0.9, 1.1}) model->Factors.Add(v);
    child.Seasonal = model;
    const TValueTable table = FillValueTable(child, setup);
    ASSERT_EQ(table.Columns.size(), 7u);
    EXPECT_EQ(table.Rows[1], (Row{"2", "19.00", "02.2020", "2", "1.00", "1.10", ""}))
        << "the keys come from the root";
    // Children->begin() is the child just made, reached this time through the root's list, and it
    // gives the same seven columns.
    EXPECT_EQ(Captions(FillValueTable(*root.Children->begin()->get(), setup)).size(), 7u);
    TTimeSerie& plain = root.AddChild();
    root.CopyAxisFromRoot(plain);
    // A child with no seasonal model drops every seasonal column even though its root is seasonal,
    // leaving x, its y and forecast.
    AddSerie(plain, SerieKind::FirstDifference).Values.Add(1.0);
    EXPECT_EQ(FillValueTable(plain, setup).Columns.size(), 3u)
        << "a chart without a seasonal model has no seasonal columns";
}

}  // namespace
}  // namespace qv
