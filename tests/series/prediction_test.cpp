/*
 * Checks CalcPrediction, which, after PreparePrediction has built the root's forecast range, gives
 * each model chart one forecast serie plus its ForecastX and ForecastWeights. For the smoothing
 * and AR forecasts, point 0 is the anchor at the last fitted value, and later points continue the
 * model over the range. The fixture either builds charts by hand for the smoothing kinds or runs
 * the regression, smoothing and Box-Jenkins stages. It then compares the forecasts with R
 * references or hand-worked numbers, and checks replacement on a rerun, removal for non-finite
 * values or problem charts, the models-only root and the text of a range.
 */
#include "series/prediction.h"

#include "series/box_jenkins.h"
#include "series/exp_smoothing.h"
#include "series/forecast_range.h"
#include "series/model.h"
#include "series/model_reference.h"
#include "series/reference_series.h"
#include "series/regressions.h"
#include "series/stage_child.h"
#include "series/stage_fixture.h"

namespace qv {
namespace {

class Prediction : public TStageTest {
  protected:
    // A chart with one model serie of the kind holding `values` on the root's axis.
    static TDataSerie& ModelChart(TTimeSerie& root, int kind, const std::vector<double>& values) {
        // Order Count() + 1 keeps each hand-made chart's key distinct within
        // Section::ExpSmoothing; NaN inputs become null values.
        TTimeSerie& child = AddAxisChild(root, Section::ExpSmoothing, root.Children->Count() + 1);
        TDataSerie& serie = AddKindSerie(child, kind, "formula");
        for (double v : values) serie.Values.Add(std::isnan(v) ? kNull : Value(v));
        root.AddOriginalCopy(child);
        return serie;
    }

    // Whole numbers from first to last inclusive; for example, Range(12, 25) has 14 values.
    static std::vector<double> Range(double first, double last) {
        std::vector<double> x;
        for (double v = first; v <= last; ++v) x.push_back(v);
        return x;
    }
};

struct TRegressionCase {
    int order;
    // Points at the R forecast for that regression order.
    const std::vector<double>* expected;
};

// The regression charts' forecasts over the range X 13 … 25 against R.
TEST_F(Prediction, RegressionsForecastTheirCurves) {
    TTimeSerie& root = Root(reference::kY12);
    CalcRegressions(root);
    PreparePrediction(root);
    CalcPrediction(root);
    // Orders 1, 2 and 20 are the linear, quadratic and exponential curves, by the reference
    // vectors paired with them.
    for (const TRegressionCase& c : {TRegressionCase{1, &reference::kLinearForecast},
                                     TRegressionCase{2, &reference::kQuadraticForecast},
                                     TRegressionCase{20, &reference::kExponentialForecast}}) {
        SCOPED_TRACE(c.order);
        const TTimeSerie& chart = *Child(root, Section::Regression, c.order);
        ASSERT_EQ(chart.ForecastSeries.Count(), 1);
        const TDataSerie& forecast = chart.ForecastSeries[0];
        EXPECT_EQ(forecast.Kind, SerieKind::RegressionPrediction);
        EXPECT_EQ(forecast.Source, &chart.DataSeries[0]);
        EXPECT_EQ(forecast.ForecastFrom, 11);
        // The X range runs from 12 to 25: 14 points, each of weight 1.
        ExpectSerie(chart.ForecastX, Range(12, 25), 0, "X");
        ExpectSerie(chart.ForecastWeights, std::vector<double>(14, 1), 0, "weights");
        ExpectSerie(forecast.Values, *c.expected, 1e-9, "forecast");
    }
    // Residual charts, the root and the original copy are not forecast.
    EXPECT_TRUE(root.ForecastSeries.Empty());
    EXPECT_TRUE(Child(root, Section::RegressionResiduals, 1)->ForecastSeries.Empty());
}

// A power curve at X values of 0 and below (X falling by 1) has no finite
// value: that chart's whole forecast is removed, the others keep theirs.
TEST_F(Prediction, CurveWithoutValueInTheRangeHasNoForecast) {
    // With X falling from 12 to 1 the next X is 0, so the range starts at 0, where order 30's
    // power curve has no finite value.
    setup.Forecast_XCalcType = 1;  // the first X step, here −1
    std::vector<double> falling;
    for (double x = 12; x >= 1; --x) falling.push_back(x);
    TTimeSerie& root = Root(reference::kY12, falling);
    CalcRegressions(root);
    PreparePrediction(root);
    ASSERT_EQ(root.ForecastRange->XValues.GetFirst(), Value(0.0));
    CalcPrediction(root);
    const TTimeSerie& power = *Child(root, Section::Regression, 30);
    // Losing the forecast is not a calculation problem for the chart.
    ASSERT_FALSE(power.CalcProblem);
    EXPECT_EQ(power.ForecastX.Count(), 0);
    EXPECT_EQ(power.ForecastWeights.Count(), 0);
    EXPECT_TRUE(power.ForecastSeries.Empty());
    // The linear chart over the same range keeps all 14 points.
    EXPECT_EQ(Child(root, Section::Regression, 1)->ForecastX.Count(), 14);
}

TEST_F(Prediction, SmoothingForecasts) {
    setup.Forecast_LengthCoefficient = 0.5;  // 5 steps: X 11 … 16
    TTimeSerie& root = Root({10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    const std::vector<double> smoothed = {10, 10.5, 11, 11.5, 12, 12.5, 13, 13.5, 14, 14.5};

    // Kinds 18, 65, 67 and 69 come out below as the simple, Brown, Holt and Holt-Winters
    // forecasts; every chart holds the same smoothed values, the last being 14.5.
    TDataSerie& simple = ModelChart(root, 18, smoothed);
    simple.Alpha = 0.3;
    TDataSerie& brown = ModelChart(root, 65, smoothed);
    brown.Alpha = 0.3;
    TDataSerie& holt = ModelChart(root, 67, smoothed);
    holt.Alpha = 0.4;
    holt.Beta = 0.2;
    holt.Level = 20;
    holt.Trend = 0.5;
    TDataSerie& winters = ModelChart(root, 69, smoothed);
    winters.Alpha = 0.4;
    winters.Beta = 0.2;
    winters.Gamma = 0.1;
    winters.Level = 20;
    winters.Trend = 1;
    // Four seasonal factors, applied in turn to the trend line from step 1 onward.
    for (double f : {0.5, 1.5, 1.0, 2.0}) winters.SeasonalFactors.Add(f);
    PreparePrediction(root);
    CalcPrediction(root);

    struct TCase {
        const TDataSerie* model;
        int kind;
        std::vector<double> x, values;
    };
    // Holt: Level + j·Trend = 20 + 0.5 j gives 20.5 … 23 at X 11 … 16; Holt-Winters multiplies 20
    // + j by the j-th factor: 21·0.5 = 10.5, 22·1.5 = 33, 23·1 = 23, 24·2 = 48.
    const std::vector<TCase> cases = {
        // Simple smoothing: its last smoothed value, at the first X of the range.
        {&simple, SerieKind::ExpSmoothingPrediction, {10, 11}, {14.5, 14.5}},
        // Brown's: 0.3·19 + 0.7·14.5.
        {&brown, SerieKind::BrownPrediction, {10, 11}, {14.5, 15.85}},
        {&holt,
         SerieKind::HoltPrediction,
         {10, 11, 12, 13, 14, 15, 16},
         {14.5, 20.5, 21, 21.5, 22, 22.5, 23}},
        // Only as many points as seasonal factors.
        {&winters,
         SerieKind::HoltWintersPrediction,
         {10, 11, 12, 13, 14},
         {14.5, 10.5, 33, 23, 48}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // GetTimeSerie gives the chart holding the model serie, where the forecast is stored.
        const TTimeSerie& chart = *c.model->GetTimeSerie();
        ASSERT_EQ(chart.ForecastSeries.Count(), 1);
        const TDataSerie& forecast = chart.ForecastSeries[0];
        EXPECT_EQ(forecast.Kind, c.kind);
        EXPECT_EQ(forecast.Source, c.model);
        EXPECT_EQ(forecast.Formula, "formula");
        EXPECT_EQ(forecast.Alpha, c.model->Alpha);
        // Beta is carried over only by the two Holt kinds and Gamma only by Holt-Winters; the
        // others keep 0.
        EXPECT_EQ(forecast.Beta,
                  c.kind == SerieKind::HoltPrediction || c.kind == SerieKind::HoltWintersPrediction
                      ? c.model->Beta
                      : 0);
        EXPECT_EQ(forecast.Gamma, c.kind == SerieKind::HoltWintersPrediction ? c.model->Gamma : 0);
        ExpectSerie(chart.ForecastX, c.x, 0, "X");
        ExpectSerie(forecast.Values, c.values, 1e-12, "values");
    }
}

// A second prediction replaces the forecasts; a chart with a calculation
// problem or a value that is not finite keeps none; a model serie without
// values gets an empty forecast serie.
TEST_F(Prediction, ReplacedClearedAndEmptyForecasts) {
    TTimeSerie& root = Root({1, 2, 3, 4});
    TDataSerie& holt = ModelChart(root, 67, {1, 2, 3, 4});
    // 1e308 + 1e308 overflows to infinity, so the Holt forecast is not finite and is dropped along
    // with its X values.
    holt.Level = 1e308;
    holt.Trend = 1e308;
    TDataSerie& broken = ModelChart(root, 36, {1, 2, 3, 4});
    broken.GetTimeSerie()->CalcProblem = true;
    TDataSerie& empty = ModelChart(root, 36, {});
    TDataSerie& good = ModelChart(root, 36, {1, 2, 3, 4});
    good.Level = 5;
    good.Trend = 1;
    PreparePrediction(root);
    CalcPrediction(root);
    // The second run must replace each chart's forecast, leaving one serie, not two.
    CalcPrediction(root);

    EXPECT_TRUE(holt.GetTimeSerie()->ForecastSeries.Empty());
    EXPECT_EQ(holt.GetTimeSerie()->ForecastX.Count(), 0);
    EXPECT_TRUE(broken.GetTimeSerie()->ForecastSeries.Empty());
    const TTimeSerie& emptyChart = *empty.GetTimeSerie();
    ASSERT_EQ(emptyChart.ForecastSeries.Count(), 1);
    EXPECT_EQ(emptyChart.ForecastSeries[0].Values.Count(), 0);
    EXPECT_EQ(emptyChart.ForecastX.Count(), 0);
    const TTimeSerie& goodChart = *good.GetTimeSerie();
    ASSERT_EQ(goodChart.ForecastSeries.Count(), 1);
    // The anchor at X 4 holds the last value, 4; then 5 + j·1 gives 6 … 10 at X 5 … 9.
    ExpectSerie(goodChart.ForecastX, {4, 5, 6, 7, 8, 9}, 0, "X");
    ExpectSerie(goodChart.ForecastSeries[0].Values, {4, 6, 7, 8, 9, 10}, 0, "values");
}

// The models of the smoothing stages, one per family, forecast as R's
// predict() of the same Holt-Winters models.
TEST_F(Prediction, SmoothingStagesAgainstTheReference) {
    setup.ExponentialSmoothing_OnlyOneModel = setup.ExponentialSmoothingDoubleHolt_OnlyOneModel =
        setup.ExponentialSmoothingTripleHoltWinters_OnlyOneModel = true;
    setup.ExponentialSmoothing_FirstAlpha = 0.3;
    setup.ExponentialSmoothing_FirstValueInitial = 1;  // S_1 = y_1
    setup.ExponentialSmoothingDoubleHolt_FirstAlpha = 0.5;
    setup.ExponentialSmoothingDoubleHolt_FirstBeta = 0.3;
    setup.ExponentialSmoothingTripleHoltWinters_FirstAlpha = 0.3;
    setup.ExponentialSmoothingTripleHoltWinters_FirstBeta = 0.1;
    setup.ExponentialSmoothingTripleHoltWinters_FirstGama = 0.5;

    TTimeSerie& trend = Root(reference::kTrend20);
    CalcSimpleExpSmoothing(trend);
    CalcDoubleExpSmoothing(trend);
    PreparePrediction(trend);
    CalcPrediction(trend);
    const TTimeSerie& simple = *Child(trend, Section::ExpSmoothing, 0);
    ASSERT_EQ(simple.ForecastSeries.Count(), 1);
    // Simple smoothing forecasts one point, at X 21, after the anchor at X 20.
    ExpectSerie(simple.ForecastX, {20, 21}, 0, "simple X");
    EXPECT_NEAR(simple.ForecastSeries[0].Values.GetNumber(1), reference::kSimpleForecast[0], 1e-9);
    const TTimeSerie& holt = *Child(trend, Section::Holt, 1);
    ASSERT_EQ(holt.ForecastSeries.Count(), 1);
    // Holt runs over the whole range, X 21 … 41, after the anchor.
    ExpectSerie(holt.ForecastX, Range(20, 41), 0, "Holt X");
    // Charts anchored where the root is hold the range's X values once.
    EXPECT_TRUE(holt.ForecastX.SharesStorageWith(simple.ForecastX));
    TVariable holtPoints = holt.ForecastSeries[0].Values;
    // The anchor is removed so that only the forecast steps are compared with R's reference.
    holtPoints.Delete(0);
    ExpectSerie(holtPoints, reference::kHoltForecast, 1e-9, "Holt");

    TTimeSerie& quarters = Root(reference::kQuarters20);
    // Marks the root as seasonal with a period of 2 before the seasonal smoothing stage runs.
    quarters.IsSeasonal = true;
    quarters.SeasonalPeriodLength = 2;
    CalcSeasonalSmoothing(quarters);
    PreparePrediction(quarters);
    CalcPrediction(quarters);
    const TTimeSerie& winters = *Child(quarters, Section::HoltWinters, 1);
    ASSERT_EQ(winters.ForecastSeries.Count(), 1);
    // Only four points follow the anchor at X 20 here, fewer than Holt's 21.
    ExpectSerie(winters.ForecastX, {20, 21, 22, 23, 24}, 0, "Holt-Winters X");
    TVariable wintersPoints = winters.ForecastSeries[0].Values;
    wintersPoints.Delete(0);
    ExpectSerie(wintersPoints, reference::kHoltWintersForecast, 1e-9, "Holt-Winters");

    // The forecasts and their limits read the models' last values alone: the
    // fitted values stay let go.
    for (const TTimeSerie* chart : {&simple, &holt, &winters}) {
        EXPECT_GT(chart->ForecastSeries[0].IntervalLevel, 0) << chart->ChartTitle;
        EXPECT_TRUE(chart->DataSeries[0].Values.IsDeferred()) << chart->ChartTitle;
    }
}

// The AR(2) chart's forecast continues the data, as R's predict() of ar.ols()
// does; the MA(1) chart's forecast is the mean plus the last shock's term,
// then the mean.
TEST_F(Prediction, AutoregressionAgainstTheReference) {
    TTimeSerie& root = Root(kAr48);
    CalcAR(root, 2, setup);
    CalcMA(root, 1, setup);
    PreparePrediction(root);
    CalcPrediction(root);
    const TTimeSerie& ar = *Child(root, Section::Ar2, 10);
    ASSERT_EQ(ar.ForecastSeries.Count(), 1);
    const TDataSerie& forecast = ar.ForecastSeries[0];
    EXPECT_EQ(forecast.Kind, SerieKind::ArPrediction);
    EXPECT_EQ(forecast.ArOrder, 2);
    EXPECT_EQ(forecast.Formula, ar.DataSeries[0].Formula);
    ExpectSerie(ar.ForecastX, Range(48, 97), 0, "X");
    // The anchor repeats the last fitted AR value; X runs 48 … 97, which is 50 points.
    EXPECT_EQ(forecast.Values.GetValue(0), ar.DataSeries[0].Values.GetLast());
    TVariable points = forecast.Values;
    points.Delete(0);
    ExpectSerie(points, reference::kAr2Forecast, 1e-9, "AR(2)");
    const TTimeSerie& ma = *Child(root, Section::Ma1, 10);
    ASSERT_EQ(ma.ForecastSeries.Count(), 1);
    const TDataSerie& maForecast = ma.ForecastSeries[0];
    EXPECT_EQ(maForecast.Kind, SerieKind::MaPrediction);
    ASSERT_EQ(maForecast.Values.Count(), 50);
    const TVariable& y = root.OriginalSerie()->Values;
    const double mean = y.GetMean(), d1 = ma.Model->MaCoefficients.GetNumber(1);
    // Step 1 adds θ times the last shock, taken here as the last difference kAr48[47] − kAr48[46];
    // from step 2 on, the forecast is the mean.
    EXPECT_DOUBLE_EQ(maForecast.Values.GetNumber(1), mean + d1 * (kAr48[47] - kAr48[46]));
    EXPECT_DOUBLE_EQ(maForecast.Values.GetNumber(2), mean);
    EXPECT_DOUBLE_EQ(maForecast.Values.GetNumber(49), mean);
}

// A root calculated for its models alone forecasts exactly as any other,
// without the statistics, residual charts, Ljung-Box tests and prediction
// limits nothing reads there.
TEST_F(Prediction, ModelsOnlyRootForecastsTheSame) {
    // Builds a root from kAr48 with AR(2), the regressions and simple smoothing, either in
    // models-only mode or not.
    const auto calculated = [&](bool modelsOnly) -> const TTimeSerie& {
        TTimeSerie& root = Root(kAr48);
        root.ModelsOnly = modelsOnly;
        CalcAR(root, 2, setup);
        CalcRegressions(root);
        CalcSimpleExpSmoothing(root);
        PreparePrediction(root);
        CalcPrediction(root);
        return root;
    };
    const TTimeSerie& full = calculated(false);
    const TTimeSerie& lean = calculated(true);
    EXPECT_NE(Child(full, Section::Ar2, 110), nullptr);
    // Order 110 in the AR(2) section exists only on the full root, as do the regression residual
    // charts.
    EXPECT_EQ(Child(lean, Section::Ar2, 110), nullptr);
    EXPECT_NE(Child(full, Section::RegressionResiduals, 1), nullptr);
    EXPECT_EQ(Child(lean, Section::RegressionResiduals, 1), nullptr);
    int forecasts = 0;
    for (const auto& chart : *lean.Children) {
        // Each chart of the lean root is matched to the full root's chart by key.
        const TTimeSerie* same = full.Children->FindTimeSerie(chart->GetKey());
        ASSERT_NE(same, nullptr) << chart->GetKey();
        ASSERT_EQ(chart->ForecastSeries.Count(), same->ForecastSeries.Count()) << chart->GetKey();
        for (int i = 0; i < chart->ForecastSeries.Count(); ++i) {
            // Read at once by the out-of-sample check: kept.
            EXPECT_FALSE(chart->ForecastSeries[i].Values.IsDeferred()) << chart->GetKey();
            EXPECT_EQ(Numbers(chart->ForecastSeries[i].Values),
                      Numbers(same->ForecastSeries[i].Values))
                << chart->GetKey();
            // Lean forecasts carry no limits; the full ones do.
            EXPECT_EQ(chart->ForecastSeries[i].Lower.Count(), 0);
            EXPECT_GT(same->ForecastSeries[i].Lower.Count(), 0);
            ++forecasts;
        }
        EXPECT_EQ(chart->DataSeries[0].Statistics.Count(), 0);
        EXPECT_GT(same->DataSeries[0].Statistics.Count(), 0);
        if (chart->Model) {
            // Models-only keeps the fit's RMSE but leaves the Ljung-Box Q null.
            EXPECT_EQ(chart->Model->RMSE, same->Model->RMSE);
            EXPECT_TRUE(chart->Model->LjungBoxQ.IsNull());
            EXPECT_FALSE(same->Model->LjungBoxQ.IsNull());
        }
    }
    EXPECT_GE(forecasts, 12);  // AR(2), the curves and the simple smoothing grid
}

TEST_F(Prediction, RangeText) {
    TForecastRange range(nullptr);
    TValueFormat format{2, "-"};
    // Before FillXValues there is no range text.
    EXPECT_EQ(RangeText(range, format), "");
    range.Start = 2005;
    range.Step = 2.5;
    range.StepCount = 2;
    // Start 2005, step 2.5 and two steps give X 2005, 2007.5 and 2010; the text joins the first
    // and last X with two decimals.
    range.FillXValues();
    EXPECT_EQ(RangeText(range, format), "2005.00 - 2010.00");
}

}  // namespace
}  // namespace qv
