#include "series/autocorrelation.h"

#include <cmath>
#include <vector>

#include "series/reference_series.h"
#include "series/tree_fixture.h"
#include "stat/inference_reference.h"
#include "stat/partial_autocorrelation.h"
#include "stat/regression_calc.h"

namespace qv {
namespace {

using Autocorrelation = TTreeTest;

void ExpectValues(const TVariable& actual, const std::vector<double>& expected, double tolerance,
                  const char* what) {
    ASSERT_EQ(actual.Count(), int(expected.size())) << what;
    for (int i = 0; i < actual.Count(); ++i)
        EXPECT_NEAR(actual.GetNumber(i), expected[size_t(i)], tolerance) << what << " item " << i;
}

// The serie and its expected values come from R (reference/smoothing_reference.R):
// Pearson's cor() of (y_(t-k), y_t), acf2AR() for the partial autocorrelations
// and Bartlett's limits as plot.acf(ci.type = "ma") draws them, with 1.96.
const std::vector<double> kAr48R = {
    0.26019629609382455,  -0.22235152629137506,  0.0050099472864567011, 0.07641750418702635,
    -0.10188085152989344, -0.043753343275177776, 0.052951311218578191,  -0.1338287913660163,
    -0.12562292661177454, 0.12738549107205818};
const std::vector<double> kAr48Pacf = {
    0.26019629609382455,  -0.31111691089465687, 0.19216761382405043,   -0.073180540349503359,
    -0.07844439328905406, 0.047317075362331699, -0.019958009854753621, -0.16858707990176858,
    0.019215087155960247, 0.087629885697893969};
const std::vector<double> kAr48AcfLimits = {
    0.28290163190291662, 0.30144681920307487, 0.3142990821178519,  0.31430547342500909,
    0.31578895092340292, 0.31840871026274326, 0.31888952821078076, 0.31959244788138269,
    0.32404652446256194, 0.32792099847584166};

TEST_F(Autocorrelation, LaggedChartsAndCorrelograms) {
    setup.LagMaxDepth = 10;
    TTimeSerie& root = MakeRootFrom(kAr48);
    CalcAutocorrelation(root);
    const auto charts = SectionCharts(root, Section::Autocorrelation);
    ASSERT_EQ(charts.size(), 12u);  // 10 lags, ACF, PACF

    for (int k = 1; k <= 10; ++k) {
        const TTimeSerie& chart = *charts[size_t(k - 1)];
        EXPECT_EQ(chart.SectionSlots[0].Order, k + 5);
        EXPECT_EQ(chart.SectionSlots[2].Code, 0);
        EXPECT_EQ(chart.YCaption, "Original");
        EXPECT_TRUE(chart.ForceXCaption && chart.ForceYCaption && chart.NoLegend);
        ASSERT_EQ(chart.DataSeries.Count(), 2);
        const TDataSerie& serie = chart.DataSeries[0];
        EXPECT_EQ(serie.Kind, SerieKind::Correlation);
        EXPECT_EQ(serie.Lag, k);
        EXPECT_EQ(serie.DrawStyle, TDrawStyle::Points);
        EXPECT_EQ(serie.Formula, "lag autocorelation");
        EXPECT_EQ(serie.Name, "Sample correlation (lag=" + std::to_string(k) + ")");
        EXPECT_EQ(chart.DataSeries[1].Kind, SerieKind::ConstantLinear);
        // The fitted line is let go and made again, when read, as the line gives it.
        const TVariable& line = chart.DataSeries[1].Values;
        ASSERT_TRUE(line.IsDeferred());
        const auto fit = TRegressionCalc::CalcLinearRegression(*chart.XValues, serie.Values, true);
        ASSERT_TRUE(fit);
        std::vector<double> ys;
        ASSERT_TRUE(fit->GetYs(chart.XValues->Numbers(), ys));
        EXPECT_TRUE(line.HasSameNumbers(TVariable::OfNumbers(ys)));
        EXPECT_EQ(chart.XValues->Count(), 48 - k);
        EXPECT_EQ(chart.XValues->GetNumber(0), kAr48[0]);
        EXPECT_EQ(serie.Values.GetNumber(0), kAr48[size_t(k)]);
        // Without nulls the chart holds no copy of the original values.
        const TVariable& original = root.OriginalSerie()->Values;
        EXPECT_TRUE(chart.XValues->SharesItemsWith(original.Window(0, 48 - k)));
        EXPECT_TRUE(serie.Values.SharesItemsWith(original.Window(k, 48 - k)));
        EXPECT_EQ(chart.Weights->GetSum(), 48 - k);
        EXPECT_TRUE(chart.Weights->SharesItemsWith(charts[0]->Weights->Window(0, 48 - k)));
        EXPECT_NEAR(serie.Statistics.GetStatValue(StatisticCode::Correlation).AsNumber(),
                    kAr48R[size_t(k - 1)], 1e-14);
        EXPECT_EQ(chart.GetKey(), "8-" + std::to_string(k) + "_5");
    }
    EXPECT_EQ(charts[0]->XCaption, "Lagged(1);r=0.2602");
    EXPECT_EQ(charts[1]->XCaption, "Lagged(2);r=-0.2224");

    const struct {
        size_t index;
        int order, slot3Order;
        TSerieKind kind;
        const std::vector<double>& values;
        std::vector<double> limits;
    } correlograms[] = {
        {10, 0, 10, SerieKind::Acf, kAr48R, kAr48AcfLimits},
        {11, 3, 20, SerieKind::Pacf, kAr48Pacf, std::vector<double>(10, 1.96 / std::sqrt(48.0))},
    };
    for (const auto& c : correlograms) {
        const TTimeSerie& chart = *charts[c.index];
        EXPECT_EQ(chart.SectionSlots[0].Order, c.order);
        EXPECT_EQ(chart.SectionSlots[2].Code, Section::BoxJenkins);
        EXPECT_EQ(chart.SectionSlots[2].Order, c.slot3Order);
        EXPECT_EQ(chart.XCaption, "Lag");
        EXPECT_EQ(chart.YCaption, "Value");
        EXPECT_TRUE(chart.ForceXCaption && chart.ForceYCaption);
        EXPECT_EQ(chart.YAxisMin.AsNumber(), -1);
        EXPECT_EQ(chart.YAxisMax.AsNumber(), 1);
        ExpectValues(*chart.XValues, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, "lags");
        ASSERT_EQ(chart.DataSeries.Count(), 4);
        EXPECT_EQ(chart.DataSeries[0].Kind, c.kind);
        EXPECT_EQ(chart.DataSeries[0].DrawStyle, TDrawStyle::Bars);
        ExpectValues(chart.DataSeries[0].Values, c.values, 1e-13, "correlations");
        EXPECT_EQ(chart.DataSeries[1].Kind, SerieKind::Constant);
        ExpectValues(chart.DataSeries[1].Values, std::vector<double>(10, 0.0), 0, "zero line");
        EXPECT_EQ(chart.DataSeries[2].Kind, SerieKind::SignificanceTop);
        EXPECT_EQ(chart.DataSeries[3].Kind, SerieKind::SignificanceBottom);
        ExpectValues(chart.DataSeries[2].Values, c.limits, 1e-15, "top limit");
        std::vector<double> bottom;
        for (double l : c.limits) bottom.push_back(-l);
        ExpectValues(chart.DataSeries[3].Values, bottom, 1e-15, "bottom limit");
        EXPECT_EQ(chart.DataSeries[0].Statistics.GetStatValue(StatisticCode::Count).AsNumber(),
                  10);  // completed
    }
    // The same root reached through the section lists of the graph box.
    EXPECT_EQ(root.FirstInSection(Section::BoxJenkins, false), charts[10]);
    EXPECT_EQ(root.NextInSection(Section::BoxJenkins, false, 10), charts[11]);
}

// Ten values: lag 8 leaves 2 pairs and is skipped, so 7 lags are drawn; the
// limits take N = 10, the number of values, not the 7 lags. These seven
// correlations have no partial autocorrelations (the fourth would be −3.0, as
// R's acf2AR() also finds), so there is no PACF chart.
// A trending serie: its lagged correlations stay near 1 and give no PACF,
// so the PACF comes from the standard estimator, as R's pacf(), and says so.
TEST_F(Autocorrelation, TrendGetsItsPacfFromTheStandardEstimator) {
    setup.LagMaxDepth = 10;
    TTimeSerie& root = MakeRootFrom(reference::kTrend30);
    const TVariable& y = root.OriginalSerie()->Values;
    TVariable lagged;
    for (const TLagCorrelation& lag : LaggedCorrelations(y, 10)) lagged.Add(lag.R);
    EXPECT_FALSE(TPartialAutocorrelationCalc::CalcPartialAutocorrelation(lagged));

    const auto result = CalcLaggedCorrelations(root, y, true);
    ASSERT_TRUE(result.PacfSerie);
    EXPECT_TRUE(result.PacfFromStandardEstimator);
    EXPECT_EQ(result.PacfSerie->Name, kStandardPacfName);
    EXPECT_NE(result.AcfSerie->Name, kStandardAcfName);  // the ACF stays the lagged one
    ExpectValues(result.PacfSerie->Values, reference::kTrend30Pacf, 1e-12, "PACF");
}

TEST_F(Autocorrelation, StandardEstimatorSetting) {
    setup.LagMaxDepth = 10;
    setup.AutocorrelationEstimator = 1;
    TTimeSerie& root = MakeRootFrom(reference::kTrend30);
    CalcAutocorrelation(root);
    const auto charts = SectionCharts(root, Section::Autocorrelation);
    ASSERT_EQ(charts.size(), 12u);  // the lagged charts stay
    const TDataSerie& acf = charts[10]->DataSeries[0];
    EXPECT_EQ(acf.Kind, SerieKind::Acf);
    EXPECT_EQ(acf.Name, kStandardAcfName);
    ExpectValues(acf.Values, reference::kTrend30Acf, 1e-12, "ACF");
    const TDataSerie& pacf = charts[11]->DataSeries[0];
    EXPECT_EQ(pacf.Name, kStandardPacfName);
    ExpectValues(pacf.Values, reference::kTrend30Pacf, 1e-12, "PACF");
}

TEST_F(Autocorrelation, ShortSerie) {
    TTimeSerie& root = MakeRootFrom({3, 8, 4, 9, 2, 7, 5, 6, 1, 10});
    const TLaggedCorrelations result =
        CalcLaggedCorrelations(root, root.DataSeries[0].Values, false);
    // 7 lags and the ACF; the lagged correlations give no PACF, the standard estimator does.
    EXPECT_EQ(SectionCharts(root, Section::Autocorrelation).size(), 9u);
    ASSERT_TRUE(result.AcfChart && result.AcfSerie);
    ASSERT_TRUE(result.PacfChart && result.PacfSerie);
    EXPECT_TRUE(result.PacfFromStandardEstimator);
    EXPECT_EQ(result.PacfSerie->Values.Count(), 7);
    EXPECT_EQ(result.AcfSerie->Values.Count(), 7);
    EXPECT_DOUBLE_EQ(result.AcfChart->DataSeries[2].Values.GetNumber(0), 1.96 / std::sqrt(10.0));
    const double r1 = result.AcfSerie->Values.GetNumber(0);
    EXPECT_DOUBLE_EQ(result.AcfChart->DataSeries[2].Values.GetNumber(1),
                     1.96 * std::sqrt((1 + 2 * r1 * r1) / 10));
}

// With 1,000 values the limits are near ±0.062, whatever the number of lags.
TEST_F(Autocorrelation, LimitsTakeThePresentValuesOfTheSerie) {
    std::vector<double> y;
    double state = 1;
    for (int i = 0; i < 1000; ++i) {
        state = std::fmod(48271 * state, 2147483647.0);
        y.push_back(state / 2147483647.0);
    }
    y[500] = NAN;  // 999 present values
    TTimeSerie& root = MakeRootFrom(y);
    const TLaggedCorrelations result =
        CalcLaggedCorrelations(root, root.DataSeries[0].Values, true);
    ASSERT_TRUE(result.PacfChart);
    EXPECT_EQ(result.PacfSerie->Values.Count(), 40);
    EXPECT_DOUBLE_EQ(result.PacfChart->DataSeries[2].Values.GetNumber(39), 1.96 / std::sqrt(999.0));
    EXPECT_NEAR(result.AcfChart->DataSeries[2].Values.GetNumber(0), 0.062, 0.0005);
}

// The correlations computed without charts are those the charts give (to
// rounding), also with nulls among the values: leading nulls, and nulls inside
// where a null y_t counts as 0 beside a present y_(t−k).
TEST_F(Autocorrelation, DirectCorrelationsMatchTheCharts) {
    const struct {
        std::vector<double> y;
        double tolerance;
    } series[] = {
        {kAr48, 1e-14},
        {{5, NAN, 7, 6, 9, NAN, NAN, 8, 12, 10, 11, 15, 13, NAN, 14, 18, 16, 17}, 1e-14},
        {{NAN, NAN, 2, 4, 3, 5, 4, 6, 5, 7, 9, 8, 7, 9, 11, 10}, 1e-14},
        {{4, 4, 4, 4, 4, 4, 4}, 0},
        {{4, 4, 4, 4, 4, 4, 4, 5}, 1e-14},
        {{5, 4, 4, 4, 4, 4, 4, 4}, 1e-14},
        // The chart's computation keeps about 7 digits of variations of 1e9.
        {{1e9 + 1, 1e9 + 3, 1e9 + 2, 1e9 + 5, 1e9 + 4, 1e9 + 6, 1e9 + 8, 1e9 + 7}, 1e-6},
    };
    setup.LagMaxDepth = 40;
    for (const auto& c : series) {
        list.Clear();
        TTimeSerie& root = MakeRootFrom(c.y);
        const TVariable& values = root.DataSeries[0].Values;
        CalcLaggedCorrelations(root, values, false);
        const auto direct = LaggedCorrelations(values, 40);
        std::vector<TLagCorrelation> fromCharts;
        for (const auto& chart : *root.Children) {
            const TDataSerie& serie = chart->DataSeries[0];
            if (serie.Kind != SerieKind::Correlation) continue;
            const Value r = serie.Statistics.GetStatValue(StatisticCode::Correlation);
            if (r.IsNumber()) fromCharts.push_back({serie.Lag, r.AsNumber()});
        }
        ASSERT_EQ(direct.size(), fromCharts.size()) << c.y.size();
        ASSERT_FALSE(direct.empty());
        for (size_t i = 0; i < direct.size(); ++i) {
            EXPECT_EQ(direct[i].Lag, fromCharts[i].Lag);
            EXPECT_NEAR(direct[i].R, fromCharts[i].R, c.tolerance) << "lag " << direct[i].Lag;
        }

        // Temporary: the same correlograms, no lagged chart left behind.
        list.Clear();
        TTimeSerie& again = MakeRootFrom(c.y);
        const TLaggedCorrelations result =
            CalcLaggedCorrelations(again, again.DataSeries[0].Values, true);
        ASSERT_TRUE(result.AcfSerie);
        EXPECT_EQ(again.Children->Count(), result.PacfChart ? 2 : 1);
        ASSERT_EQ(result.AcfSerie->Values.Count(), int(direct.size()));
        for (size_t i = 0; i < direct.size(); ++i)
            EXPECT_EQ(result.AcfSerie->Values.GetNumber(int(i)), direct[i].R);
    }
}

TEST_F(Autocorrelation, NothingToCorrelate) {
    TTimeSerie& tiny = MakeRootFrom({1, 2, 3});
    CalcAutocorrelation(tiny);
    EXPECT_EQ(tiny.Children->Count(), 0);  // lag 1 has 2 pairs

    list.Clear();
    TTimeSerie& info = MakeRootFrom(kAr48);
    info.DataSeries[0].Kind = SerieKind::Info;
    CalcAutocorrelation(info);
    EXPECT_EQ(info.Children->Count(), 0);
}

}  // namespace
}  // namespace qv
