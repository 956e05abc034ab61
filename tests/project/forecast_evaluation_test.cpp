#include "project/forecast_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "project/project_fixture.h"
#include "project/report/order_trees.h"
#include "series/estimated_models.h"
#include "series/model.h"
#include "stat/ets_fit.h"

namespace qv {
namespace {

// A trend with a wave, 40 values.
std::vector<double> Wave() {
    std::vector<double> y;
    for (int t = 0; t < 40; ++t) y.push_back(50 + 0.8 * t + 6 * std::sin(t * 0.9) + (t % 3));
    return y;
}

class ForecastEvaluation : public TProjectTest {
  protected:
    std::unique_ptr<TProject> Calculated(const std::vector<double>& y, int holdOut) {
        auto project = MakeProject(Series(y));
        project->Setup.Prediction_HoldOut = holdOut;
        EXPECT_TRUE(project->Calculate());
        project->CalculateOrder();
        return project;
    }

    static const TEvaluatedModel* Named(const TProject& project, const std::string& name) {
        for (const TEvaluatedModel& m : project.Evaluation.Models)
            if (OrderModelName(m.Model, project.TimeSeries) == name) return &m;
        return nullptr;
    }
};

TEST_F(ForecastEvaluation, HoldOutLength) {
    struct TCase {
        int values, setting, expected;
    };
    for (const TCase& c : {TCase{50, 0, 5}, TCase{50, 7, 7}, TCase{9, 0, 1}, TCase{8, 0, 0},
                           TCase{20, 12, 0}, TCase{24, 12, 12}}) {
        auto project = MakeProject(Series(std::vector<double>(size_t(c.values), 1.0)));
        project->Setup.Prediction_HoldOut = c.setting;
        EXPECT_EQ(HoldOutLength(*project->RootTimeSerie(), project->Setup), c.expected)
            << c.values << " values, setting " << c.setting;
    }
}

// The constant trend refitted before each origin forecasts the mean of the
// values before it: its hold-out and rolling-origin errors by hand. The four
// origins are one value apart, each forecasting eight values.
TEST_F(ForecastEvaluation, RefitsOnTheValuesBeforeTheHoldOut) {
    const std::vector<double> y = Wave();
    const auto project = Calculated(y, 8);
    const TForecastEvaluation& e = project->Evaluation;
    ASSERT_EQ(e.HoldOut, 8);
    EXPECT_EQ(e.Origins, TForecastEvaluation::kMaxOrigins);
    const TEvaluatedModel* constant = Named(*project, "Polynomial (0th)");
    ASSERT_TRUE(constant);
    EXPECT_TRUE(constant->Covers);
    double rolling = 0;
    for (int m : {32, 31, 30, 29}) {
        const double mean = std::accumulate(y.begin(), y.begin() + m, 0.0) / m;
        double mae = 0, scale = 0;
        for (int t = m; t < m + 8; ++t) mae += std::fabs(y[size_t(t)] - mean) / 8;
        for (int t = 1; t < m; ++t) scale += std::fabs(y[size_t(t)] - y[size_t(t - 1)]) / (m - 1);
        if (m == 32) {
            EXPECT_NEAR(constant->HoldOut.MAE.AsNumber(), mae, 1e-9);
            EXPECT_NEAR(constant->HoldOut.MASE.AsNumber(), mae / scale, 1e-9);
            EXPECT_EQ(constant->HoldOut.Points, 8);
        }
        rolling += mae / scale / 4;
    }
    EXPECT_NEAR(constant->RollingMASE.AsNumber(), rolling, 1e-9);
    // Simple smoothing forecasts one value: measured there, never covering the hold-out.
    const auto simple = std::find_if(e.Models.begin(), e.Models.end(), [](const auto& m) {
        return m.Group == TModelGroup::SimpleSmoothing;
    });
    ASSERT_NE(simple, e.Models.end());
    EXPECT_EQ(simple->HoldOut.Points, 1);
    EXPECT_FALSE(simple->Covers);
    EXPECT_TRUE(simple->RollingMASE.IsNull());
}

// The refit forecasts stage by stage and keeps nothing else: every model's
// hold-out forecast is still the one a project calculated on the values
// before the hold-out makes (ARMA built on AR and MA, the smoothing grids,
// the regressions).
TEST_F(ForecastEvaluation, HoldOutForecastsAreThoseOfAProjectOnTheFittedValues) {
    const std::vector<double> y = Wave();
    const auto project = Calculated(y, 8);
    const auto fitted = Calculated(std::vector<double>(y.begin(), y.begin() + 32), 8);
    std::set<TModelGroup> groups;
    for (const TEvaluatedModel& m : project->Evaluation.Models) {
        // The other forecasting models are refitted in the form found on all values.
        if (m.Group == TModelGroup::Other) continue;
        const std::string& key = m.Model.TimeSerieKey;
        const TTimeSerie* chart = fitted->TimeSeries.FindTimeSerie(key);
        ASSERT_TRUE(chart) << key;
        ASSERT_FALSE(chart->ForecastSeries.Empty()) << key;
        const TVariable& forecast = chart->ForecastSeries[0].Values;
        double absolute = 0;
        int points = 0;
        for (int j = 1; j < forecast.Count() && j <= 8; ++j, ++points)
            absolute += std::fabs(y[size_t(31 + j)] - forecast.GetNumber(j));
        ASSERT_EQ(m.HoldOut.Points, points) << key;
        EXPECT_NEAR(m.HoldOut.MAE.AsNumber(), absolute / points, 1e-12) << key;
        groups.insert(m.Group);
    }
    using G = TModelGroup;  // Holt-Winters needs a seasonal serie
    EXPECT_EQ(groups, (std::set<G>{G::Regression, G::AR, G::MA, G::ARMA, G::SimpleSmoothing,
                                   G::BrownSmoothing, G::DoubleSmoothing, G::HoltSmoothing}));
}

// The ranking puts the models covering the hold-out first, by MASE; the
// recommended model is its family's smallest AICc (each other forecasting
// model is a family alone) and has the smallest rolling MASE of the family
// winners.
TEST_F(ForecastEvaluation, RankingAndRecommendation) {
    const auto project = Calculated(Wave(), 0);
    const TForecastEvaluation& e = project->Evaluation;
    ASSERT_EQ(e.HoldOut, 4);
    ASSERT_EQ(e.Ranking.size(), e.Models.size());
    for (size_t i = 1; i < e.Ranking.size(); ++i) {
        const TEvaluatedModel& a = e.Models[size_t(e.Ranking[i - 1])];
        const TEvaluatedModel& b = e.Models[size_t(e.Ranking[i])];
        EXPECT_GE(a.Covers, b.Covers);
        if (a.Covers == b.Covers && b.HoldOut.MASE.IsNumber()) {
            EXPECT_LE(a.HoldOut.MASE.AsNumber(), b.HoldOut.MASE.AsNumber());
        }
    }
    const TEvaluatedModel* r = e.RecommendedModel();
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->RollingMASE.IsNumber());
    const auto aicc = [](const TEvaluatedModel& m) {
        return m.Model.Criterion(TOrderCriterion::AICc).AsNumber();
    };
    std::set<TModelGroup> families;
    for (const TEvaluatedModel& m : e.Models) {
        if (!m.RollingMASE.IsNumber() || !m.Model.Criterion(TOrderCriterion::AICc).IsNumber())
            continue;
        families.insert(m.Group);
        if (m.Group == r->Group && r->Group != TModelGroup::Other) {
            EXPECT_GE(aicc(m), aicc(*r)) << "family winner by AICc";
        }
    }
    EXPECT_GE(families.size(), 4u) << "regressions, AR and smoothing families compete";
    for (const TEvaluatedModel& m : e.Models)
        if (m.Group == TModelGroup::Other && m.RollingMASE.IsNumber() &&
            m.Model.Criterion(TOrderCriterion::AICc).IsNumber()) {
            EXPECT_GE(m.RollingMASE.AsNumber(), r->RollingMASE.AsNumber()) << "other model";
        }
    for (TModelGroup g : families) {
        if (g == TModelGroup::Other) continue;
        const TEvaluatedModel* winner = nullptr;
        for (const TEvaluatedModel& m : e.Models)
            if (m.Group == g && m.RollingMASE.IsNumber() &&
                m.Model.Criterion(TOrderCriterion::AICc).IsNumber() &&
                (!winner || aicc(m) < aicc(*winner)))
                winner = &m;
        EXPECT_GE(winner->RollingMASE.AsNumber(), r->RollingMASE.AsNumber())
            << ModelGroupCaption(g);
    }
    // The chart of the recommended model forecasts with an interval.
    const TTimeSerie* chart = project->TimeSeries.FindTimeSerie(r->Model.TimeSerieKey);
    ASSERT_TRUE(chart);
    EXPECT_GT(chart->ForecastSeries[0].IntervalLevel, 0);
}

// On a series over the estimated smoothing's limit each origin's refit fits
// the kept form to the last values before the origin.
TEST_F(ForecastEvaluation, LongSeriesRefitTheEstimatedSmoothingOnTheLastValues) {
    std::vector<double> y;
    for (int t = 0; t < kEtsFitMaxValues + 100; ++t)
        y.push_back(80 + 0.01 * t + 5 * std::sin(t * 0.3) + (t * 7 % 11) / 4.0);
    const auto project = Calculated(y, 10);
    const TForecastEvaluation& e = project->Evaluation;
    ASSERT_EQ(e.HoldOut, 10);
    ASSERT_EQ(e.Origins, TForecastEvaluation::kMaxOrigins);
    const TTimeSerie& root = *project->RootTimeSerie();
    const TModel* ets = StateSpaceSmoothingModel(root);
    ASSERT_TRUE(ets && ets->EtsForm && ets->Fitted);
    const TEvaluatedModel* evaluated = Named(*project, ets->Fitted->DisplayName());
    ASSERT_TRUE(evaluated);
    const TVariable& original = root.OriginalSerie()->Values;
    std::vector<double> values;
    for (int i = 0; i < original.Count(); ++i) values.push_back(original.GetNumber(i));
    const int n = static_cast<int>(values.size());
    double rolling = 0;
    for (int k = 0; k < e.Origins; ++k) {
        const auto from = values.begin() + (n - 10 - k);
        const auto fit = FitEts(std::vector<double>(from - kEtsFitMaxValues, from), *ets->EtsForm);
        ASSERT_TRUE(fit);
        const TForecastAccuracy a =
            ForecastAccuracy(std::vector<double>(from, from + 10), ForecastEts(*fit, 10, 0.95).Mean,
                             NaiveScale(std::vector<double>(values.begin(), from), 1));
        if (k == 0) {
            EXPECT_DOUBLE_EQ(evaluated->HoldOut.MAE.AsNumber(), a.MAE.AsNumber());
        }
        rolling += a.MASE.AsNumber() / e.Origins;
    }
    EXPECT_DOUBLE_EQ(evaluated->RollingMASE.AsNumber(), rolling);
    EXPECT_EQ(ets->FitStart, n - kEtsFitMaxValues);
}

TEST_F(ForecastEvaluation, TooFewValuesRecommendByAICcAlone) {
    const auto project = Calculated({3, 5, 4, 6, 7, 6, 8, 9}, 0);
    const TForecastEvaluation& e = project->Evaluation;
    EXPECT_EQ(e.HoldOut, 0);
    EXPECT_EQ(e.Origins, 0);
    const TEvaluatedModel* r = e.RecommendedModel();
    ASSERT_TRUE(r);
    EXPECT_FALSE(e.Confirmed);
    for (const TEvaluatedModel& m : e.Models)
        if (m.Model.Criterion(TOrderCriterion::AICc).IsNumber()) {
            EXPECT_GE(m.Model.Criterion(TOrderCriterion::AICc).AsNumber(),
                      r->Model.Criterion(TOrderCriterion::AICc).AsNumber());
        }
}

// Criteria over fewer values (a model fitted to the last values only) do not
// compare by AICc with those over all of them.
TEST_F(ForecastEvaluation, AModelFittedToPartOfTheValuesIsNotComparedByAICc) {
    const auto project = Calculated({3, 5, 4, 6, 7, 6, 8, 9}, 0);
    const TEvaluatedModel* first = project->Evaluation.RecommendedModel();
    ASSERT_TRUE(first);
    const std::string key = first->Model.TimeSerieKey;
    project->TimeSeries.FindTimeSerie(key)->Model->FitStart = 1;
    project->Evaluation.Calculate(*project);
    const TEvaluatedModel* second = project->Evaluation.RecommendedModel();
    ASSERT_TRUE(second);
    EXPECT_NE(second->Model.TimeSerieKey, key);
}

}  // namespace
}  // namespace qv
