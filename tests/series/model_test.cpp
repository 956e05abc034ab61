/*
 * Checks TModel::Calculate, which pairs an observed serie with a fitted one of the same length and
 * fills the residuals and fit criteria. It also checks MakeResidualChild, which turns those
 * residuals into a new chart under the root. The criteria test traces each number by hand from its
 * definition. The other tests cover Theil's coefficient with nulls, refusal on mismatched input,
 * and the layout of the residual chart.
 */
#include "series/model.h"

#include <cmath>
#include <functional>
#include <vector>

#include "series/tree_fixture.h"

namespace qv {
namespace {

using Model = TTreeTest;

// Adds a fitted serie of the given kind to chart t, turning each NAN in the list into kNull so
// tests can write gaps inline.
TDataSerie& Fitted(TTimeSerie& t, int kind, std::initializer_list<double> values) {
    TDataSerie& s = t.DataSeries.Add();
    s.Kind = static_cast<TSerieKind>(kind);
    for (double v : values) s.Values.Add(std::isnan(v) ? kNull : Value(v));
    return s;
}

// A null comes back as NAN, which EXPECT_NEAR never accepts, so a null where a number is expected
// fails the check.
double Num(const Value& v) {
    return v.IsNumber() ? v.AsNumber() : NAN;
}

// Criteria worked by hand from their definitions (N = all observed values,
// P = pairs, k = parameters; nulls in residuals count as 0).
TEST_F(Model, Criteria) {
    // In the first two cases SSE = 1 over N = 4, so ln(SSE/N) = ln 0.25. With k = 2, AIC = 4·ln +
    // 2·2, AICc adds 2·2·3/(4 − 2 − 1) = 12, and BIC adds k·ln N = 2·ln 4.
    const double ln = std::log(0.25);
    // For the exponential case, R² = 1 − SSE/SST = 1 − 1/5 = 0.8, with SST summing squares about
    // the mean 2.5. Durbin-Watson is (−1 − 0)²/SSE = 1 from the residuals 0, 0, 0, −1.
    const struct {
        const char* what;
        std::initializer_list<double> observed, fitted;
        int kind;
        std::function<void(TDataSerie&, TModel&)> prepare;
        int pairs;
        // SSE, ME, MSE, RMSE, MAE, MPE, MAPE, SEE, R², AIC, AICc, BIC, Durbin-Watson
        std::vector<double> expected;
    } cases[] = {
        {"exponential regression",
         {1, 2, 3, 4},
         {1, 2, 3, 5},
         SerieKind::ExponentialRegression,
         nullptr,
         4,
         {1, -0.25, 0.25, 0.5, 0.25, -0.0625, 0.0625, NAN, 0.8, 4 * ln + 4, 4 * ln + 4 + 12,
          4 * ln + 2 * std::log(4.0), 1}},
        // AR(1) with 2 coefficients: a null first fitted value, P = 3 while N = 4.
        {"AR(1) with a null start",
         {1, 2, 3, 4},
         {NAN, 2, 3, 5},
         SerieKind::Ar,
         [](TDataSerie&, TModel& m) {
             // Two coefficients make k = 2, as in the exponential case, so AIC, AICc and BIC
             // repeat its values.
             m.ArCoefficients.Add(0.5);
             m.ArCoefficients.Add(0.9);
         },
         3,
         {1, -1.0 / 3, 1.0 / 3, std::sqrt(1.0 / 3), 1.0 / 3, -0.0625, 0.0625, NAN,
          1 - 1 / 2.75,  // SST over points 2…4 about the mean 2.5 of all four
          4 * ln + 4, 4 * ln + 4 + 12 / 1.0, 4 * ln + 2 * std::log(4.0), (0 + 0 + 1) / 1.0}},
        {"observed zeros skipped by the percent errors",
         {0, 2, 0, 4},
         {1, 2, 1, 5},
         SerieKind::Untyped,
         nullptr,
         4,
         {3, -0.75, 0.75, std::sqrt(0.75), 0.75, -0.125, 0.125, NAN, 1 - 3.0 / 11, NAN, NAN, NAN,
          2.0 / 3}},
        {"all observed 0",
         {0, 0},
         {1, 1},
         SerieKind::Untyped,
         nullptr,
         2,
         {2, -1, 1, 1, 1, NAN, NAN, NAN, 0, NAN, NAN, NAN, 0}},
        {"straight line of 3 points",
         {1, 3, 2},
         {1.5, 2, 2.5},
         SerieKind::PolynomialRegression,
         [](TDataSerie& s, TModel&) { s.Degree = 1; },
         3,
         {1.5, 0, 0.5, std::sqrt(0.5), 2.0 / 3, (-0.5 + 1.0 / 3 - 0.25) / 3,
          (0.5 + 1.0 / 3 + 0.25) / 3, std::sqrt(1.5), 0.25, NAN, NAN, NAN, (2.25 + 2.25) / 1.5}},
        {"straight line of 2 points",
         {1, 3},
         {1.5, 2.5},
         SerieKind::PolynomialRegression,
         [](TDataSerie& s, TModel&) { s.Degree = 1; },
         2,
         {0.5, 0, 0.25, 0.5, 0.5, (-0.5 + 0.5 / 3) / 2, (0.5 + 0.5 / 3) / 2, NAN, 0.75, NAN, NAN,
          NAN, 1 / 0.5}},
    };
    for (const auto& c : cases) {
        list.Clear();
        TTimeSerie& root = MakeRoot(c.observed);
        TTimeSerie& child = root.AddChild();
        TDataSerie& fitted = Fitted(child, c.kind, c.fitted);
        TModel model;
        if (c.prepare) c.prepare(fitted, model);
        // The observed serie is the root's first data serie; the fitted one sits on a child chart.
        model.Calculate(&root.DataSeries[0], &fitted);
        ASSERT_TRUE(model.Calculated) << c.what;
        EXPECT_EQ(model.PairCount, c.pairs) << c.what;
        // Residuals keep one slot per observed value even when there are fewer pairs, as in the AR
        // case with P = 3 against N = 4.
        EXPECT_EQ(model.Residuals.Count(), int(c.observed.size())) << c.what;
        const Value got[] = {model.SSE,  model.ME,   model.MSE,         model.RMSE, model.MAE,
                             model.MPE,  model.MAPE, model.SEE,         model.R2,   model.AIC,
                             model.AICc, model.BIC,  model.DurbinWatson};
        const char* names[] = {"SSE", "ME", "MSE", "RMSE", "MAE", "MPE", "MAPE",
                               "SEE", "R2", "AIC", "AICc", "BIC", "DW"};
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // A NAN in the table demands a null criterion rather than a number.
            if (std::isnan(c.expected[i]))
                EXPECT_TRUE(got[i].IsNull()) << c.what << " " << names[i];
            else
                EXPECT_NEAR(Num(got[i]), c.expected[i], 1e-12) << c.what << " " << names[i];
        }
    }
}

TEST_F(Model, TheilAndResiduals) {
    TTimeSerie& root = MakeRoot({1, NAN, 3, 4});
    TTimeSerie& child = root.AddChild();
    // Only indices 0 and 3 have both values, so P = 2. Index 1 lacks the observed value and index
    // 2 the fitted one.
    TDataSerie& fitted = Fitted(child, 74, {2, 2, NAN, 4});
    TModel model;
    model.ArCoefficients.Add(1.0);
    model.ArCoefficients.Add(1.0);
    // Theil's sums take each serie's present values on its own: Σy² = 1 + 9 + 16 = 26, and Σŷ² = 4
    // + 4 + 16 = 24, which includes index 1 where the observed value is null.
    model.Calculate(&root.DataSeries[0], &fitted);
    ASSERT_TRUE(model.Calculated);
    // ParamCount follows the two AR coefficients added above.
    EXPECT_EQ(model.ParamCount.AsNumber(), 2);
    EXPECT_EQ(model.PairCount, 2);
    // Residuals are observed minus fitted: 1 − 2 = −1 at index 0 and 4 − 4 = 0 at index 3.
    EXPECT_EQ(model.Residuals.GetNumber(0), -1);
    EXPECT_TRUE(model.Residuals.IsNull(1));
    EXPECT_TRUE(model.Residuals.IsNull(2));
    EXPECT_EQ(model.Residuals.GetNumber(3), 0);
    // U = sqrt(SSE/P) / (sqrt(Σy²/n_y) + sqrt(Σŷ²/n_y)), n_y = 3 present observed values.
    EXPECT_NEAR(model.Theil.AsNumber(),
                std::sqrt(1.0 / 2) / (std::sqrt(26.0 / 3) + std::sqrt(24.0 / 3)), 1e-15);
}

TEST_F(Model, NotCalculatedWithoutMatchingSeries) {
    TTimeSerie& root = MakeRoot({1, 2, 3});
    TTimeSerie& child = root.AddChild();
    TDataSerie& shorter = Fitted(child, 74, {1, 2});
    TModel model;
    // The fitted serie has 2 values against 3 observed, so Calculate refuses and Calculated stays
    // false.
    model.Calculate(&root.DataSeries[0], &shorter);
    EXPECT_FALSE(model.Calculated);
    model.Calculate(nullptr, &shorter);
    EXPECT_FALSE(model.Calculated);
    // A model that was never calculated makes no residual chart.
    EXPECT_FALSE(model.MakeResidualChild(child, root));
}

TEST_F(Model, ResidualChart) {
    TTimeSerie& root = MakeRoot({1, 2, 4}, {1990, 1991, 1992});
    TTimeSerie& child = root.AddChild();
    root.CopyAxisFromRoot(child);
    root.CopyWeightsFromRoot(child);
    TDataSerie& fitted = Fitted(child, 74, {NAN, 2, 3});
    TModel model;
    model.Calculate(&root.DataSeries[0], &fitted);
    // The residual chart is added under the root, beside the fitted chart, so the root then has
    // two children.
    const auto chart = model.MakeResidualChild(child, root);
    ASSERT_TRUE(chart);
    EXPECT_EQ(root.Children->Count(), 2);
    EXPECT_TRUE(chart->Child->XValues.SharesWith(root.XValues));
    EXPECT_TRUE(chart->Child->Weights.SharesWith(root.Weights));
    ASSERT_EQ(chart->Child->DataSeries.Count(), 2);
    EXPECT_EQ(chart->Serie, &chart->Child->DataSeries[0]);
    EXPECT_EQ(chart->Serie->Kind, 75);
    // Index 0 has no fitted value, so its residual is null; index 2 gives 4 − 3 = 1.
    EXPECT_TRUE(chart->Serie->Values.IsNull(0));
    EXPECT_EQ(chart->Serie->Values.GetNumber(2), 1);
    // A constant serie of the same length follows the residuals as the chart's second serie.
    EXPECT_EQ(chart->Child->DataSeries[1].Kind, SerieKind::Constant);
    EXPECT_EQ(chart->Child->DataSeries[1].Values.Count(), 3);
    EXPECT_EQ(chart->Serie->Statistics.GetStatValue(StatisticCode::Count).AsNumber(),
              3);  // completed
}

}  // namespace
}  // namespace qv
