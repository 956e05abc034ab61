/*
 * Checks the prediction limits that CalcPrediction attaches to each forecast serie as Lower and
 * Upper, with index 0 the anchor, which has no width. Each helper runs the models first, then
 * PreparePrediction, then CalcPrediction; the level is given in percent and read back as a
 * fraction. The tests compare AR(1) and regression bands with R and scale them by the level. They
 * also rebuild the smoothing bands bit for bit, reread deferred model forecasts after their charts
 * are cleared, check MA and ARMA widening by ψ-weights, and expect no band when the residuals have
 * no spread.
 */
#include "series/prediction_interval.h"

#include <gtest/gtest.h>

#include "series/box_jenkins.h"
#include "series/exp_smoothing.h"
#include "series/forecast_range.h"
#include "series/model.h"
#include "series/prediction.h"
#include "series/regressions.h"
#include "series/stage_fixture.h"
#include "stat/probability.h"

namespace qv {
namespace {

// tests/data/reference/prediction_intervals.R
const std::vector<double> kY = {112, 118, 132, 129, 121, 135, 148, 148, 136, 119, 104, 118,
                                115, 126, 141, 135, 125, 149, 170, 170, 158, 133, 114, 140};

// One chart's R reference: the first three forecast points after the anchor and their lower and
// upper limits at 95 %.
struct TIntervalReference {
    int section, order;
    std::vector<double> forecast, lower, upper;
};

const TIntervalReference kReferences[] = {
    {Section::Ar1,
     10,
     {138.57122378616182, 137.67267908317581, 137.10759227990707},
     {112.08555988456129, 106.3847789401384, 104.11271003206414},
     {165.05688768776236, 168.96057922621321, 170.10247452774999}},
    {Section::Regression,
     1,
     {145.29710144927537, 146.26753623188407, 147.23797101449276},
     {110.16664794175213, 110.80143382541399, 111.41391737789863},
     {180.42755495679862, 181.73363863835414, 183.06202465108689}},
    {Section::Regression,
     2,
     {144.5642292490119, 145.35877470355732, 146.13979020979022},
     {104.73669925898034, 103.29969615655186, 101.37819063774343},
     {184.39175923904347, 187.41785325056276, 190.901389781837}},
};

class PredictionInterval : public TStageTest {
  protected:
    TTimeSerie& Forecast(double level) {
        // Given in percent: 95 here is read back as IntervalLevel 0.95.
        setup.Prediction_IntervalLevel = level;
        TTimeSerie& root = Root(kY);
        CalcAR(root, 1, setup);
        CalcRegressions(root);
        CalcDoubleExpSmoothing(root);
        // Models are calculated first, then the forecast range is prepared, then the forecasts are
        // made; every test here keeps this order.
        PreparePrediction(root);
        CalcPrediction(root);
        return root;
    }

    // AR(1), MA(1), ARMA(1,1) and, when asked, the regressions, forecast.
    TTimeSerie& BoxJenkins(bool regressions) {
        TTimeSerie& root = Root(kY);
        CalcAR(root, 1, setup);
        CalcMA(root, 1, setup);
        CalcARMA(root, 1, 1, setup);
        if (regressions) CalcRegressions(root);
        PreparePrediction(root);
        CalcPrediction(root);
        return root;
    }

    static void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected,
                           const char* what) {
        // Relative tolerance: for an expected 145.3 the allowed gap is about 1.5e-7.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::fabs(expected[i])) << what << i;
    }

    // The first three points after the anchor.
    static std::vector<double> Head(const TVariable& v) {
        return {v.GetNumber(1), v.GetNumber(2), v.GetNumber(3)};
    }
};

// AR(1) by ψ-weights and the least-squares prediction intervals of the line
// and the parabola against R.
TEST_F(PredictionInterval, AgreesWithR) {
    const TTimeSerie& root = Forecast(95);
    for (const TIntervalReference& r : kReferences) {
        SCOPED_TRACE(std::to_string(r.section) + "/" + std::to_string(r.order));
        const TTimeSerie* chart = Child(root, r.section, r.order);
        ASSERT_TRUE(chart);
        ASSERT_EQ(chart->ForecastSeries.Count(), 1);
        const TDataSerie& f = chart->ForecastSeries[0];
        EXPECT_DOUBLE_EQ(f.IntervalLevel, 0.95);
        ASSERT_EQ(f.Lower.Count(), f.Values.Count());
        ASSERT_EQ(f.Upper.Count(), f.Values.Count());
        EXPECT_EQ(f.Lower.GetValue(0), f.Values.GetValue(0)) << "the anchor has no width";
        EXPECT_EQ(f.Upper.GetValue(0), f.Values.GetValue(0));
        ExpectNear(Head(f.Values), r.forecast, "forecast");
        ExpectNear(Head(f.Lower), r.lower, "lower");
        ExpectNear(Head(f.Upper), r.upper, "upper");
    }
}

// The level scales every half-width by the ratio of the normal quantiles;
// the smoothing bands widen with the horizon.
TEST_F(PredictionInterval, LevelAndHorizon) {
    const TTimeSerie& wide = Forecast(95);
    const TTimeSerie& narrow = Forecast(80);
    // A band's half-width is a normal quantile times the forecast's standard error, so 80 %
    // against 95 % scales it by z(0.9) / z(0.975), about 1.2816 / 1.9600 = 0.654.
    const double ratio = NormalQuantile(0.9) / NormalQuantile(0.975);
    int compared = 0;
    // Both roots are built by the same calls, so their children line up by index.
    for (int i = 0; i < wide.Children->Count(); ++i) {
        const TTimeSerie& a = (*wide.Children)[i];
        const TTimeSerie& b = (*narrow.Children)[i];
        // Charts without a forecast serie are skipped.
        if (a.ForecastSeries.Empty()) continue;
        const TDataSerie& fa = a.ForecastSeries[0];
        const TDataSerie& fb = b.ForecastSeries[0];
        ASSERT_GT(fa.Lower.Count(), 2) << a.DisplayName();
        EXPECT_DOUBLE_EQ(fb.IntervalLevel, 0.8);
        for (int j = 1; j < fa.Values.Count(); ++j) {
            const double halfA = fa.Upper.GetNumber(j) - fa.Values.GetNumber(j);
            const double halfB = fb.Upper.GetNumber(j) - fb.Values.GetNumber(j);
            EXPECT_NEAR(halfB, halfA * ratio, 1e-9 * halfA) << a.DisplayName() << " at " << j;
            // The band is symmetric: the lower half-width matches the upper one.
            EXPECT_NEAR(fa.Values.GetNumber(j) - fa.Lower.GetNumber(j), halfA, 1e-9 * halfA);
            // Holt's bands must grow strictly from each step to the next.
            if (j > 1 && a.HoldsSection(Section::Holt)) {
                EXPECT_GT(halfA, fa.Upper.GetNumber(j - 1) - fa.Values.GetNumber(j - 1));
            }
        }
        ++compared;
    }
    EXPECT_GT(compared, 10) << "AR, regressions, double and Holt's smoothing";
}

// The double and Holt's smoothing forecasts run over the whole range: their
// values and limits are let go and made again, when read, to the bit as the
// model's final state and its chart give them.
TEST_F(PredictionInterval, TrendForecastsAreLetGoAndMadeAgainToTheBit) {
    const TTimeSerie& root = Forecast(95);
    int compared = 0;
    for (int i = 0; i < root.Children->Count(); ++i) {
        const TTimeSerie& chart = (*root.Children)[i];
        if (!chart.HoldsSection(Section::Holt) && !chart.HoldsSection(Section::DoubleExpSmoothing))
            continue;
        SCOPED_TRACE(chart.DisplayName());
        const TDataSerie& model = chart.DataSeries[0];
        const TDataSerie& f = chart.ForecastSeries[0];
        // All three stay deferred after calculation; their numbers are made only when read.
        ASSERT_TRUE(f.Values.IsDeferred() && f.Lower.IsDeferred() && f.Upper.IsDeferred());
        const TVariable once = f.Upper.ForOneRead();
        EXPECT_TRUE(f.Upper.IsDeferred()) << "a reading for once keeps nothing";
        ASSERT_EQ(f.Values.Count(), root.ForecastRange->XValues.Count() + 1);
        // Point 0 is the anchor, the model's last fitted value; point j is Level + j·Trend,
        // compared exactly.
        EXPECT_EQ(f.Values.GetValue(0), model.Values.GetLast());
        for (int j = 1; j < f.Values.Count(); ++j)
            ASSERT_EQ(f.Values.GetNumber(j), model.Level + j * model.Trend) << j;
        // A fresh serie holding the same values gets its limits from AddSmoothingInterval with the
        // original data; the stored limits must equal these to the bit.
        TDataSerie fresh(nullptr);
        fresh.Values = f.Values;
        AddSmoothingInterval(model, fresh, 0.95, &root.OriginalSerie()->Values);
        EXPECT_TRUE(f.Lower.HasSameNumbers(fresh.Lower));
        EXPECT_TRUE(f.Upper.HasSameNumbers(fresh.Upper));
        EXPECT_TRUE(once.HasSameNumbers(fresh.Upper));
        ++compared;
    }
    EXPECT_EQ(compared, 9 + 25);
}

// The forecasts of the regressions, AR, MA and ARMA are let go once made
// and made again, when read, from what they took by value: the same after
// every chart they came from has gone.
TEST_F(PredictionInterval, ModelForecastsAreMadeAgainAfterTheirChartsHaveGone) {
    const TTimeSerie& root = BoxJenkins(true);
    // Copies, taken by value, of a chart's forecast variables, together with the numbers read from
    // them while the charts still exist.
    struct TKept {
        std::string chart;
        TVariable values, lower, upper;
        std::vector<double> read;
    };
    std::vector<TKept> kept;
    for (const auto& chart : *root.Children) {
        if (!chart->Model || chart->ForecastSeries.Empty()) continue;
        const TDataSerie& f = chart->ForecastSeries[0];
        SCOPED_TRACE(chart->DisplayName());
        ASSERT_TRUE(f.Values.IsDeferred() && f.Lower.IsDeferred() && f.Upper.IsDeferred());
        // Values, then lower, then upper, joined into one list for comparison.
        std::vector<double> read = Numbers(f.Values.ForOneRead());
        for (const TVariable* limit : {&f.Lower, &f.Upper}) {
            const std::vector<double> numbers = Numbers(limit->ForOneRead());
            read.insert(read.end(), numbers.begin(), numbers.end());
        }
        kept.push_back({chart->DisplayName(), f.Values, f.Lower, f.Upper, read});
    }
    ASSERT_GE(kept.size(), 3u + 8u) << "AR, MA, ARMA, the regressions and curves";
    // After this clear, reading the kept copies must give the numbers read before it.
    list.Clear();
    for (const TKept& k : kept) {
        std::vector<double> read = Numbers(k.values);
        for (const TVariable* limit : {&k.lower, &k.upper}) {
            const std::vector<double> numbers = Numbers(*limit);
            read.insert(read.end(), numbers.begin(), numbers.end());
        }
        EXPECT_EQ(read, k.read) << k.chart;
    }
}

// MA(1) and ARMA(1,1) bands by their ψ-weights: ψ_1 = θ for MA(1), so the
// band widens once and then stays; ψ_j = φ^(j−1)(φ + θ) for ARMA(1,1).
TEST_F(PredictionInterval, MovingAverageBands) {
    const TTimeSerie& root = BoxJenkins(false);
    // Half-widths of forecast steps 1 … 4, upper limit minus value, skipping the anchor.
    const auto halfWidths = [](const TTimeSerie& chart) {
        const TDataSerie& f = chart.ForecastSeries[0];
        std::vector<double> h;
        for (int j = 1; j < f.Upper.Count() && j <= 4; ++j)
            h.push_back(f.Upper.GetNumber(j) - f.Values.GetNumber(j));
        return h;
    };
    const TTimeSerie* ma = Child(root, Section::Ma1, 10);
    ASSERT_TRUE(ma && ma->Model && !ma->ForecastSeries.Empty());
    // θ is read from the fitted model, at index 1 of its MA coefficients.
    const double theta = ma->Model->MaCoefficients.GetNumber(1);
    std::vector<double> h = halfWidths(*ma);
    ASSERT_EQ(h.size(), 4u);
    // h[0] is step 1 with variance σ²; step 2 adds ψ_1² σ², so the ratio is √(1 + θ²), and the
    // later steps add nothing more for MA(1).
    EXPECT_NEAR(h[1] / h[0], std::sqrt(1 + theta * theta), 1e-12);
    EXPECT_NEAR(h[3], h[1], 1e-9 * h[1]);

    const TTimeSerie* arma = Child(root, Section::Arma11, 10);
    ASSERT_TRUE(arma && arma->Model && !arma->ForecastSeries.Empty());
    const double phi = arma->Model->ArCoefficients.GetNumber(1);
    const double psi1 = phi + arma->Model->MaCoefficients.GetNumber(1);
    h = halfWidths(*arma);
    ASSERT_EQ(h.size(), 4u);
    // Running sum of squared ψ-weights: after j = 1 it is 1 + ψ_1², after j = 2 it adds (φ ψ_1)²,
    // and √sum is that step's width over step 1's.
    double sum = 1;
    for (int j = 1; j < 4; ++j) {
        sum += std::pow(std::pow(phi, j - 1) * psi1, 2);
        EXPECT_NEAR(h[size_t(j)] / h[0], std::sqrt(sum), 1e-12) << "step " << j + 1;
    }
}

TEST_F(PredictionInterval, NoVarianceNoInterval) {
    // A perfect line leaves no residual spread: the forecast stands without an interval.
    TTimeSerie& root = Root({1, 2, 3, 4, 5, 6, 7, 8});
    // The residuals of the fitted line to 1 … 8 are zero, so no band can be formed.
    CalcRegressions(root);
    PreparePrediction(root);
    CalcPrediction(root);
    const TDataSerie& f = Child(root, Section::Regression, 1)->ForecastSeries[0];
    EXPECT_GT(f.Values.Count(), 1);
    // Level 0 and empty Lower and Upper mark a forecast without an interval.
    EXPECT_EQ(f.IntervalLevel, 0);
    EXPECT_EQ(f.Lower.Count(), 0);
    EXPECT_EQ(f.Upper.Count(), 0);
}

}  // namespace
}  // namespace qv
