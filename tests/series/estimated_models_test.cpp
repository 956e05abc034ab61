/*
 * Checks the two estimated model families, state-space exponential smoothing and automatic ARIMA,
 * against stored reference results. It covers the chosen form and name, the likelihood AICc, the
 * text report, and forecasts with their limits after PreparePrediction and CalcPrediction. Further
 * tests cover the Box-Cox scale, refits that keep a given form, series longer than the fit or
 * search limits, the step cap of multiplicative forms, and charts that fail or are switched off.
 * Charts are found by section and order, with 10 for the main chart.
 */
#include "series/estimated_models.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/seasonal_key.h"
#include "series/model.h"
#include "series/model_report.h"
#include "series/prediction.h"
#include "series/stage_fixture.h"
#include "stat/ets_fit.h"
#include "stat/forecast_reference.h"

namespace qv {
namespace {

using forecast_reference::kArimaCases;
using forecast_reference::kEtsCases;

class EstimatedModels : public TStageTest {
  protected:
    // Only the automatic reference cases are searched. A missing name throws, so a mistyped case
    // fails the test instead of comparing against nothing.
    static const forecast_reference::TEtsCase& Ets(const std::string& name) {
        for (const auto& c : kEtsCases)
            if (c.Name == name && c.Automatic) return c;
        throw std::logic_error(name);
    }
    static const forecast_reference::TArimaCase& Arima(const std::string& name) {
        for (const auto& c : kArimaCases)
            if (c.Name == name && c.Automatic) return c;
        throw std::logic_error(name);
    }
    // The forecast points after the anchor.
    static std::vector<double> Points(const TVariable& v) {
        // The reference means and limits start at the first step ahead, so the anchor at index 0
        // is removed before comparing index by index.
        std::vector<double> out = Numbers(v);
        out.erase(out.begin());
        return out;
    }
};

// A quarterly root: the chosen form, the likelihood criteria beside the
// others, and the forecast with its limits at the set level.
TEST_F(EstimatedModels, SmoothingChartOfASeasonalSerie) {
    const auto& ref = Ets("UKgas");
    TTimeSerie& root = Root(*ref.Data);
    root.IsSeasonal = true;
    root.SeasonalPeriodLength = 2;  // quarters
    CalcStateSpaceSmoothing(root);
    const TTimeSerie* chart = Child(root, Section::StateSpaceSmoothing, 10);
    ASSERT_NE(chart, nullptr);
    ASSERT_FALSE(chart->CalcProblem);
    // The chart holds the fitted serie and then a copy of the data, and the fitted serie is named
    // by the chosen form.
    EXPECT_EQ(Kinds(*chart), (std::vector<int>{SerieKind::Ets, SerieKind::OriginalCopy}));
    EXPECT_EQ(chart->DataSeries[0].Name, ref.Model);
    const TModel& model = *chart->Model;
    ASSERT_TRUE(model.Calculated);
    // The tolerance is relative: 1e-4 of the reference AICc.
    EXPECT_NEAR(model.LikelihoodAICc.AsNumber(), ref.AICc, 1e-4 * ref.AICc);
    EXPECT_FALSE(model.AICc.IsNull());  // the criteria of the other models too
    EXPECT_EQ(model.ParamCount.AsNumber(), model.EstimatedParameterCount);
    // The report names the form, its parameters and the four quarters' initial states.
    const std::string report = ModelReport(&model, root.Setup().ValueFormat());
    // rfind from position 0 only tests for a prefix. Report lines end in a carriage return, so
    // each searched line starts with one to avoid matching inside another word. A quarterly form
    // has states s1 to s4 and no s5.
    EXPECT_EQ(report.rfind(ref.Model + " state-space exponential smoothing\r", 0), 0u) << report;
    for (const char* line : {"\ralpha", "\rgamma", "\rlevel", "\rs4 ", "\rAICc"})
        EXPECT_NE(report.find(line), std::string::npos) << line;
    EXPECT_EQ(report.find("\rs5 "), std::string::npos);

    // The default level of 95 percent reaches the forecast serie as the fraction 0.95.
    EXPECT_EQ(root.Setup().Prediction_IntervalLevel, 95.0);
    PreparePrediction(root);
    CalcPrediction(root);
    ASSERT_EQ(chart->ForecastSeries.Count(), 1);
    const TDataSerie& forecast = chart->ForecastSeries[0];
    EXPECT_EQ(forecast.Kind, SerieKind::EtsPrediction);
    EXPECT_DOUBLE_EQ(forecast.IntervalLevel, 0.95);
    ASSERT_EQ(forecast.Lower.Count(), forecast.Values.Count());
    const std::vector<double> mean = Points(forecast.Values), upper = Points(forecast.Upper);
    ASSERT_GE(mean.size(), ref.Mean.size());
    for (size_t i = 0; i < ref.Mean.size(); ++i) {
        // Means and upper limits must agree within 0.1 percent of the reference for each reference
        // step; the chart may forecast more steps than the reference has.
        EXPECT_NEAR(mean[i], ref.Mean[i], 1e-3 * ref.Mean[i]) << i;
        EXPECT_NEAR(upper[i], ref.Upper[i], 1e-3 * ref.Upper[i]) << i;
    }
}

TEST_F(EstimatedModels, ArimaChartWithResidualCharts) {
    const auto& ref = Arima("WWWusage");
    TTimeSerie& root = Root(*ref.Data);
    CalcAutomaticArima(root);
    const TTimeSerie* chart = Child(root, Section::Arima, 10);
    ASSERT_NE(chart, nullptr);
    ASSERT_FALSE(chart->CalcProblem);
    EXPECT_EQ(chart->DataSeries[0].Name, "ARIMA(1,1,1)");
    EXPECT_NEAR(chart->Model->LikelihoodAICc.AsNumber(), ref.AICc, 1e-4 * ref.AICc);
    // Order 110 under the ARIMA section holds the residual chart.
    EXPECT_NE(Child(root, Section::Arima, 110), nullptr);  // residuals
    const std::string report = ModelReport(chart->Model.get(), root.Setup().ValueFormat());
    EXPECT_EQ(report.rfind("ARIMA(1,1,1)\r", 0), 0u) << report;
    for (const char* line : {"SE Coef", "\rar1 ", "\rma1 ", "\rLog-likelihood"})
        EXPECT_NE(report.find(line), std::string::npos) << line;
    PreparePrediction(root);
    CalcPrediction(root);
    ASSERT_EQ(chart->ForecastSeries.Count(), 1);
    const std::vector<double> lower = Points(chart->ForecastSeries[0].Lower);
    // Lower limits can lie near zero or below it, so the tolerance scales with their absolute
    // value.
    for (size_t i = 0; i < ref.Lower.size(); ++i)
        EXPECT_NEAR(lower[i], ref.Lower[i], 1e-3 * std::fabs(ref.Lower[i])) << i;
}

// With the Box-Cox setting both families are fitted on the transformed
// values (λ by Guerrero's method; additive smoothing forms only) and forecast
// on the original scale: against tests/stat/reference/box_cox_models.R.
TEST_F(EstimatedModels, BoxCoxScale) {
    // The setting is turned on before the root is made, and both families are calculated before
    // one shared prediction pass.
    setup.Prediction_BoxCox = true;
    TTimeSerie& root = Root(forecast_reference::USAccDeaths);
    root.IsSeasonal = true;
    // Monthly data: the seasonal length is the month-by-year setting.
    root.SeasonalPeriodLength = static_cast<std::uint8_t>(TSeasonalPeriodLength::MonthByYear);
    CalcStateSpaceSmoothing(root);
    CalcAutomaticArima(root);
    PreparePrediction(root);
    CalcPrediction(root);
    struct TCase {
        int section;
        std::string name;
        std::vector<double> mean, lower, upper;
    };
    const TCase cases[] = {
        {Section::StateSpaceSmoothing,
         "ETS(A,N,A) (Box-Cox lambda = -0.03976)",
         {8368.071119, 7560.349286, 8379.715276, 8578.603034, 9447.708141, 9953.815389},
         {7834.336181, 7003.744559, 7686.910603, 7801.618751, 8521.465744, 8910.470606},
         {8939.715902, 8163.092202, 9137.675127, 9436.36296, 10479.08155, 11124.77287}},
        {Section::Arima,
         "ARIMA(0,1,1)(0,1,1)[12] (Box-Cox lambda = -0.03976)",
         {8282.705983, 7443.665905, 8265.449774, 8570.799883, 9484.939147, 9884.042813},
         {7700.219306, 6857.254299, 7547.309704, 7764.510911, 8527.34915, 8824.593204},
         {8911.144246, 8082.396005, 9054.906514, 9464.502754, 10554.83499, 11076.37107}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TTimeSerie* chart = Child(root, c.section, 10);
        ASSERT_NE(chart, nullptr);
        ASSERT_FALSE(chart->CalcProblem);
        EXPECT_EQ(chart->DataSeries[0].Name, c.name);
        ASSERT_TRUE(chart->Model->BoxCoxLambda);
        // Both families get the same λ from the same data, and the name and the report both carry
        // it.
        EXPECT_NEAR(*chart->Model->BoxCoxLambda, -0.0397561678314, 1e-6);
        EXPECT_NE(ModelReport(chart->Model.get(), root.Setup().ValueFormat()).find("lambda ="),
                  std::string::npos);
        ASSERT_EQ(chart->ForecastSeries.Count(), 1);
        const TDataSerie& f = chart->ForecastSeries[0];
        const std::vector<double> mean = Points(f.Values), lower = Points(f.Lower),
                                  upper = Points(f.Upper);
        ASSERT_GE(mean.size(), c.mean.size());
        // The tolerance here is 1e-4 relative, tighter than the 1e-3 used for the forecasts on the
        // original scale.
        for (size_t i = 0; i < c.mean.size(); ++i) {
            EXPECT_NEAR(mean[i], c.mean[i], 1e-4 * c.mean[i]) << i;
            EXPECT_NEAR(lower[i], c.lower[i], 1e-4 * c.lower[i]) << i;
            EXPECT_NEAR(upper[i], c.upper[i], 1e-4 * c.upper[i]) << i;
        }
    }
}

// A refit on part of the data keeps the forms the whole series chose; a
// series too long for the search gets no ARIMA, with the reason.
TEST_F(EstimatedModels, RefitsKeepTheFormAndLongSeriesGetNoArimaSearch) {
    const std::vector<double>& y = *Arima("WWWusage").Data;
    TTimeSerie& root = Root(y);
    CalcAutomaticArima(root);
    // The whole series' model is passed to the refit below, which must reuse its ARIMA order.
    const TModel* full = AutomaticArimaModel(root);
    ASSERT_NE(full, nullptr);
    ASSERT_TRUE(full->ArimaOrder);
    // The refit series drops the last 20 values.
    TTimeSerie& part = Root(std::vector<double>(y.begin(), y.end() - 20));
    CalcAutomaticArima(part, full);
    const TTimeSerie* chart = Child(part, Section::Arima, 10);
    ASSERT_NE(chart, nullptr);
    ASSERT_FALSE(chart->CalcProblem);
    EXPECT_EQ(chart->DataSeries[0].Name, "ARIMA(1,1,1)");

    // The smoothing refit keeps its form in the same way: the chart's name equals the name of the
    // whole series' form.
    CalcStateSpaceSmoothing(root);
    const TModel* ets = StateSpaceSmoothingModel(root);
    ASSERT_NE(ets, nullptr);
    ASSERT_TRUE(ets->EtsForm);
    CalcStateSpaceSmoothing(part, ets);
    const TTimeSerie* smoothing = Child(part, Section::StateSpaceSmoothing, 10);
    ASSERT_NE(smoothing, nullptr);
    EXPECT_EQ(smoothing->DataSeries[0].Name, ets->EtsForm->Name());

    std::vector<double> longer;
    // Repeats the data until its length exceeds kAutoArimaMaxValues. Such a series still gets an
    // ARIMA chart, marked with a problem, and no model.
    while (int(longer.size()) <= kAutoArimaMaxValues)
        longer.insert(longer.end(), y.begin(), y.end());
    TTimeSerie& tooLong = Root(longer);
    CalcAutomaticArima(tooLong);
    const TTimeSerie* left = Child(tooLong, Section::Arima, 10);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->CalcProblem);
    EXPECT_EQ(AutomaticArimaModel(tooLong), nullptr);
}

// A quarterly wave on a slow trend with noise, all positive.
std::vector<double> LongQuarterly(int n) {
    std::vector<double> y;
    // A fixed seed makes the sequence the same on every run. The noise lies in [-0.5, 0.5) before
    // scaling, so every value stays above 200 - 15 - 2 = 183. sin(t × π/2) repeats every 4 steps,
    // matching quarters.
    unsigned state = 12345;
    for (int t = 0; t < n; ++t) {
        state = state * 1103515245u + 12345u;
        const double noise = double((state >> 16) % 1000) / 1000.0 - 0.5;
        y.push_back(200 + 0.02 * t + 15 * std::sin(t * 1.5707963) + 4 * noise);
    }
    return y;
}

// A series over the limit gets the model of its last values alone: the same
// form, parameters, criteria and forecast (from the end of the series), the
// fitted serie missing before them, and a report line saying so; with the
// Box-Cox setting λ comes from the same values. Exactly the limit is the
// whole series.
TEST_F(EstimatedModels, LongSeriesAreFittedOnTheirLastValues) {
    // The series exceeds the limit by 500 values; last holds exactly kEtsFitMaxValues of them, so
    // fitting it is the whole-series case.
    const std::vector<double> y = LongQuarterly(kEtsFitMaxValues + 500);
    const std::vector<double> last(y.end() - kEtsFitMaxValues, y.end());
    for (const bool boxCox : {false, true}) {
        SCOPED_TRACE(boxCox ? "Box-Cox" : "original scale");
        setup.Prediction_BoxCox = boxCox;
        // Builds a quarterly seasonal root, fits and predicts, and returns the main chart for
        // comparison.
        const auto fitted = [&](const std::vector<double>& values) -> const TTimeSerie& {
            TTimeSerie& root = Root(values);
            root.IsSeasonal = true;
            root.SeasonalPeriodLength = 2;  // quarters
            CalcStateSpaceSmoothing(root);
            PreparePrediction(root);
            CalcPrediction(root);
            const TTimeSerie* chart = Child(root, Section::StateSpaceSmoothing, 10);
            EXPECT_TRUE(chart && !chart->CalcProblem && chart->ForecastSeries.Count() == 1);
            return *chart;
        };
        const TTimeSerie& whole = fitted(last);
        const TTimeSerie& windowed = fitted(y);
        ASSERT_EQ(whole.ForecastSeries.Count(), 1);
        ASSERT_EQ(windowed.ForecastSeries.Count(), 1);
        const TDataSerie& a = whole.DataSeries[0];
        const TDataSerie& b = windowed.DataSeries[0];
        // The name, the smoothing parameters and the initial level and trend must match exactly,
        // not within a tolerance.
        EXPECT_EQ(b.Name, a.Name);
        EXPECT_EQ(boxCox, b.Name.find("Box-Cox") != std::string::npos) << b.Name;
        EXPECT_EQ(std::vector<double>({b.Alpha, b.Beta, b.Gamma, b.Level, b.Trend}),
                  std::vector<double>({a.Alpha, a.Beta, a.Gamma, a.Level, a.Trend}));
        // The long series' fitted serie is null on its first 500 points and then equals the
        // window's fit, so index 500 holds the window's first fitted value.
        std::vector<double> expected(500, NAN);
        const std::vector<double> inWindow = Numbers(a.Values);
        expected.insert(expected.end(), inWindow.begin(), inWindow.end());
        ExpectSerie(b.Values, expected, 0, "fitted");
        // The same path (the default range's length follows the series' length).
        for (const auto limit : {&TDataSerie::Values, &TDataSerie::Upper}) {
            std::vector<double> pa = Numbers(whole.ForecastSeries[0].*limit);
            const std::vector<double> pb = Numbers(windowed.ForecastSeries[0].*limit);
            ASSERT_GE(pb.size(), pa.size());
            // Only the first pa.size() points are compared, because the longer series may get a
            // longer default range.
            EXPECT_EQ(std::vector<double>(pb.begin(), pb.begin() + long(pa.size())), pa);
        }
        // With paths equal to the window's, this shows the forecast starts from the end of the
        // long series rather than from an X inside it.
        EXPECT_EQ(windowed.ForecastX.GetValue(0), Value(double(y.size())));  // the last X

        const TModel& ma = *whole.Model;
        const TModel& mb = *windowed.Model;
        ASSERT_TRUE(mb.Calculated);
        EXPECT_EQ(mb.BoxCoxLambda, ma.BoxCoxLambda);
        // PairCount is the window's length, while the residuals span the whole series: null up to
        // index 499 and set from index 500.
        EXPECT_EQ(mb.PairCount, kEtsFitMaxValues);
        EXPECT_EQ(mb.Residuals.Count(), int(y.size()));
        EXPECT_TRUE(mb.Residuals.IsNull(499));
        EXPECT_FALSE(mb.Residuals.IsNull(500));
        // Each criterion is read through a member pointer and compared exactly.
        for (const auto criterion :
             {&TModel::SSE, &TModel::MAPE, &TModel::R2, &TModel::Theil, &TModel::AICc,
              &TModel::DurbinWatson, &TModel::LjungBoxQ, &TModel::LikelihoodAICc})
            EXPECT_EQ(mb.*criterion, ma.*criterion);

        const TValueFormat format = setup.ValueFormat();
        // The report line carries both counts, 2000 fitted of 2500, which makes kEtsFitMaxValues
        // 2000 here. The fit over exactly the limit has no such line.
        EXPECT_NE(ModelReport(&mb, format).find("\rFitted to the last 2000 of 2500 values\r"),
                  std::string::npos);
        EXPECT_EQ(ModelReport(&ma, format).find("Fitted to the last"), std::string::npos);
        EXPECT_EQ(ma.PairCount, kEtsFitMaxValues);
        // The fit over exactly the limit has a value at index 0, so nothing is left out when the
        // count equals the limit.
        EXPECT_TRUE(a.Values.IsNumberAt(0));
    }
}

// A form with a multiplicative part forecasts as far as its limits are
// computed, and says so once; an additive form covers the whole range.
TEST_F(EstimatedModels, MultiplicativeFormsForecastAsFarAsTheirLimits) {
    // Ten steps past the cap, so only the multiplicative run is cut short.
    const int range = kEtsMaxMultiplicativeSteps + 10;
    for (EtsComponent error : {EtsComponent::Additive, EtsComponent::Multiplicative}) {
        messages.Clear();
        TTimeSerie& root = Root(*Ets("WWWusage").Data);
        TModel keep;
        // A model with only EtsForm set forces the form: no trend and no seasonality, with an
        // error that is additive or multiplicative.
        keep.EtsForm = TEtsForm{error, EtsComponent::None, false, EtsComponent::None, 1};
        CalcStateSpaceSmoothing(root, &keep);
        // The first PreparePrediction gives the range whose StepCount is then raised. The second
        // call brings the new count into the prepared prediction.
        PreparePrediction(root);
        root.ForecastRange->StepCount = range;
        PreparePrediction(root);
        CalcPrediction(root);
        const TTimeSerie* chart = Child(root, Section::StateSpaceSmoothing, 10);
        ASSERT_TRUE(chart && chart->ForecastSeries.Count() == 1);
        const TDataSerie& forecast = chart->ForecastSeries[0];
        const bool multiplicative = error == EtsComponent::Multiplicative;
        const int steps = root.ForecastRange->XValues.Count();
        ASSERT_GT(steps, kEtsMaxMultiplicativeSteps);
        // Each forecast serie holds the anchor plus its steps: the cap plus one for the
        // multiplicative form, and every step plus one for the additive form.
        const int points = (multiplicative ? kEtsMaxMultiplicativeSteps : steps) + 1;
        EXPECT_EQ(forecast.Values.Count(), points);
        EXPECT_EQ(forecast.Lower.Count(), points);
        EXPECT_EQ(forecast.Upper.Count(), points);
        EXPECT_EQ(chart->ForecastX.Count(), points);
        const std::vector<std::string> notices = messages.Texts(TMessageKind::Information);
        // The messages are cleared on each pass, so the notice must appear exactly once for the
        // multiplicative form and never for the additive one. Its text gives the cap as 10000
        // steps.
        if (multiplicative)
            EXPECT_EQ(notices, std::vector<std::string>{
                                   "The forecast of ETS(M,N,N) ends after 10000 steps: the "
                                   "prediction limits of its multiplicative parts take too "
                                   "long to compute further."});
        else
            EXPECT_TRUE(notices.empty());
    }
}

TEST_F(EstimatedModels, MissingValueOrSwitchedOffSection) {
    std::vector<double> y = *Ets("WWWusage").Data;
    // A null inside the data makes both families fail. The charts still exist, each with the
    // generic problem text.
    y[10] = NAN;
    TTimeSerie& root = Root(y);
    CalcStateSpaceSmoothing(root);
    CalcAutomaticArima(root);
    for (int section : {int(Section::StateSpaceSmoothing), int(Section::Arima)}) {
        const TTimeSerie* chart = Child(root, section, 10);
        ASSERT_NE(chart, nullptr) << section;
        EXPECT_TRUE(chart->CalcProblem) << section;
        EXPECT_EQ(chart->ProblemText, "Calc problem.");
    }
    TTimeSerie& other = Root(*Ets("WWWusage").Data);
    // With the Box-Jenkins section off, no ARIMA chart is made at all, unlike the failed case
    // above, which still leaves a chart.
    setup.Section_BoxJenkins = false;
    CalcAutomaticArima(other);
    EXPECT_EQ(CountInSection(other, Section::Arima), 0);
}

}  // namespace
}  // namespace qv
