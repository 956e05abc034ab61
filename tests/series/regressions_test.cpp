/*
 * Tests the regression stage: CalcRegressions adds under a fixture root one chart per fitted curve
 * in the regression section and a matching residuals chart, and the tests find each again by
 * section and order through Child. kRegressions holds the eleven expected curves, with the names,
 * formulas and parameter counts checked on each chart and its TModel, while reference tables drawn
 * in R supply fitted values and quality criteria. Further tests cover fits that fail (they mark
 * the chart and drop its residuals), the polynomial degree setting, recalculation,
 * FitRegressionChild on a given fit, and serial against multi-threaded runs.
 */
#include "series/regressions.h"

#include <algorithm>
#include <cmath>

#include "base/task_pool.h"
#include "series/derived_series_reference.h"
#include "series/model.h"
#include "series/model_reference.h"
#include "series/stage_fixture.h"
#include "stat/regression_calc.h"

namespace qv {
namespace {

using Regressions = TStageTest;

// Sixteen X values, 1990 through 2005, so a root built on them has one year per value of a
// 16-value reference serie.
std::vector<double> Years() {
    std::vector<double> x;
    for (int year = 1990; year <= 2005; ++year) x.push_back(year);
    return x;
}

// One expected regression chart: order is its order in the regression section, kind the kind of
// its fitted serie, and paramCount the parameter count its model must report. For the
// non-polynomial curves name is empty while displayName still holds the chart's label.
struct TExpectedRegression {
    int order, kind;
    std::string name, displayName, formula;
    int paramCount;
};

// Eleven curves in section order: polynomials of degree 0 to 5 at orders 0 to 5, then the other
// curves at orders 20 to 50. The later tests count charts against the size of this table.
const std::vector<TExpectedRegression> kRegressions = {
    {0, SerieKind::PolynomialRegression, "Polynomial (0th)", "Polynomial (0th)", "y = A", 1},
    {1, SerieKind::PolynomialRegression, "Polynomial (1st)", "Polynomial (1st)", "y = Ax + B", 2},
    {2, SerieKind::PolynomialRegression, "Polynomial (2nd)", "Polynomial (2nd)",
     "y = Ax^2 + Bx + C", 3},
    {3, SerieKind::PolynomialRegression, "Polynomial (3rd)", "Polynomial (3rd)",
     "y = Ax^3 + Bx^2 + Cx + D", 4},
    {4, SerieKind::PolynomialRegression, "Polynomial (4th)", "Polynomial (4th)",
     "y = Ax^4 + Bx^3 + Cx^2 + Dx + E", 5},
    {5, SerieKind::PolynomialRegression, "Polynomial (5th)", "Polynomial (5th)",
     "y = Ax^5 + Bx^4 + Cx^3 + Dx^2 + Ex + F", 6},
    {20, SerieKind::ExponentialRegression, "", "Exponential regression", "A * B^t", 2},
    {25, SerieKind::ModifiedExponentialRegression, "", "Exponential regression (modif.)",
     "gamma + A * B^x", 3},
    {30, SerieKind::PowerRegression, "", "Power regression", "A * x^B", 2},
    {40, SerieKind::Gompertz, "", "Gompertz curve", "k * (a^((b^x)))", 3},
    {50, SerieKind::Logistic, "", "Logistic curve", "( 1 + ab^x ) / k", 3},
};

// Each curve gives a fitted chart that shares the root's X and weights and holds a model tied to
// the observed and fitted series, plus a residuals chart whose first serie is the original minus
// the fitted values and whose second is a zero line.
TEST_F(Regressions, ChartsModelsAndResidualCharts) {
    TTimeSerie& root = Root(reference::kTrends.y);
    CalcRegressions(root);
    // Both sections hold exactly one chart per row of kRegressions.
    ASSERT_EQ(CountInSection(root, Section::Regression), 11);
    ASSERT_EQ(CountInSection(root, Section::RegressionResiduals), 11);
    const TDataSerie& original = *root.OriginalSerie();
    for (const auto& e : kRegressions) {
        const TTimeSerie* child = Child(root, Section::Regression, e.order);
        ASSERT_NE(child, nullptr) << e.displayName;
        EXPECT_FALSE(child->CalcProblem) << e.displayName;
        EXPECT_EQ(Kinds(*child), (std::vector<int>{e.kind, SerieKind::OriginalCopy}));
        const TDataSerie& serie = child->DataSeries[0];
        EXPECT_EQ(serie.Name, e.name);
        EXPECT_EQ(serie.DisplayName(), e.displayName);
        EXPECT_EQ(serie.Formula, e.formula);
        // Only the polynomials carry a degree, and it equals their order; every other curve
        // reports 0.
        EXPECT_EQ(serie.Degree, e.kind == SerieKind::PolynomialRegression ? e.order : 0);
        ASSERT_TRUE(serie.HasRegression());
        EXPECT_TRUE(serie.Regression->Calculated());
        EXPECT_EQ(child->YCaption, "y") << "the equation goes into the legend, not the axis";
        EXPECT_TRUE(child->XValues.SharesWith(root.XValues));
        EXPECT_TRUE(child->Weights.SharesWith(root.Weights));
        // The regression's items among the serie's statistics.
        EXPECT_FALSE(serie.Statistics.GetStatValue(StatisticCode::FilledFormula).IsNull());

        ASSERT_TRUE(child->Model);
        const TModel& model = *child->Model;
        EXPECT_EQ(model.Owner, child);
        EXPECT_EQ(model.Observed, &original);
        EXPECT_EQ(model.Fitted, &serie);
        // The model pairs all 16 observed values with the fitted ones.
        EXPECT_EQ(model.PairCount, 16);
        // ParamCount is a Value, so the expected count is wrapped as a double before comparing.
        EXPECT_EQ(model.ParamCount, Value(double(e.paramCount))) << e.displayName;

        const TTimeSerie* residuals = Child(root, Section::RegressionResiduals, e.order);
        ASSERT_NE(residuals, nullptr) << e.displayName;
        EXPECT_EQ(Kinds(*residuals), (std::vector<int>{SerieKind::Residuals, SerieKind::Constant}));
        const TDataSerie& r = residuals->DataSeries[0];
        EXPECT_EQ(r.Source, &serie);
        EXPECT_EQ(r.Name, e.displayName + " - residuals");
        EXPECT_EQ(residuals->ChartTitle, r.Name);
        // The residuals chart's key is built from the fitted chart's key and the curve's kind, so
        // two curves never share a residuals key.
        EXPECT_EQ(residuals->GetKey(),
                  "75 - " + child->GetKey() + " + " + std::to_string(e.kind) + "_4");
        EXPECT_TRUE(residuals->XValues.SharesWith(root.XValues));
        std::vector<double> expected;
        // Recompute the residuals from the values of the two series, checked below to 1e-12.
        for (int i = 0; i < 16; ++i)
            expected.push_back(original.Values.GetNumber(i) - serie.Values.GetNumber(i));
        ExpectSerie(r.Values, expected, 1e-12, r.Name);
        // The zero line must be exactly zero at all 16 points, so the tolerance is 0.
        ExpectSerie(residuals->DataSeries[1].Values, std::vector<double>(16, 0.0), 0, "zero line");
    }
}

// The quality criteria of the straight line and the parabola against R's
// lm() and extractAIC() (model_reference.h), in the model and, in their
// order, among the fitted serie's statistics; only the straight line has SEE.
TEST_F(Regressions, ModelCriteriaAgainstR) {
    // Only the straight line (order 1) and the parabola (order 2) are compared here.
    TTimeSerie& root = Root(reference::kY12);
    CalcRegressions(root);
    const std::vector<TStatisticCode> codes = {
        StatisticCode::SSE, StatisticCode::ME,          StatisticCode::MSE,  StatisticCode::RMSE,
        StatisticCode::MAE, StatisticCode::MPE,         StatisticCode::MAPE, StatisticCode::SEE,
        StatisticCode::R2,  StatisticCode::Theil,       StatisticCode::AIC,  StatisticCode::AICc,
        StatisticCode::BIC, StatisticCode::DurbinWatson};
    for (const auto& [degree, expected] : {std::pair{1, &reference::kLinearCriteria},
                                           std::pair{2, &reference::kQuadraticCriteria}}) {
        SCOPED_TRACE(degree);
        const TTimeSerie& child = *Child(root, Section::Regression, degree);
        ASSERT_TRUE(child.Model);
        const TModel& m = *child.Model;
        ASSERT_TRUE(m.Calculated);
        const Value criteria[] = {m.SSE, m.ME, m.MSE,   m.RMSE, m.MAE,  m.MPE, m.MAPE,
                                  m.SEE, m.R2, m.Theil, m.AIC,  m.AICc, m.BIC, m.DurbinWatson};
        std::vector<TStatisticCode> items;
        // Collect only the statistics that are criteria, in the order the serie holds them, so
        // that the order itself is checked as well as which items are present.
        for (const TStatistic& item : child.DataSeries[0].Statistics.Items())
            if (std::find(codes.begin(), codes.end(), item.Kind) != codes.end())
                items.push_back(item.Kind);
        std::vector<TStatisticCode> expectedItems = codes;
        // Index 7 of codes is SEE: for the parabola the expected list loses it and keeps the other
        // thirteen in order.
        if (degree != 1) expectedItems.erase(expectedItems.begin() + 7);  // no SEE
        EXPECT_EQ(items, expectedItems);
        for (size_t i = 0; i < codes.size(); ++i) {
            const double e = (*expected)[i];
            // A NaN in the reference table means R gives no value, and the model must then hold
            // null rather than a number.
            if (std::isnan(e)) {
                EXPECT_TRUE(criteria[i].IsNull()) << i;
                continue;
            }
            ASSERT_TRUE(criteria[i].IsNumber()) << i;
            // The tolerance is relative above 1 and absolute below: for e = 2500 it is 2.5e-6, for
            // e = 0.3 it stays 1e-9.
            EXPECT_NEAR(criteria[i].AsNumber(), e, 1e-9 * std::max(1.0, std::fabs(e))) << i;
            // The value stored among the statistics must equal the model's field exactly, not just
            // come near the reference.
            EXPECT_EQ(child.DataSeries[0].Statistics.GetStatValue(codes[i]), criteria[i]) << i;
        }
    }
}

// Fitted values against R: on the years 1990 … 2005 lm() for the
// polynomials, lm(log(y) ~ x) for the exponential curve and the three partial
// sums with t = 1 at the first value kept for the others (16 values: the
// first is dropped, so t runs 0 … 15); lm(log(y) ~ log(x)) for the power
// curve on the positions 1 … 16.
TEST_F(Regressions, FittedValuesAgainstR) {
    // Maps a reference serie to the order of the chart that should hold it. One kind takes its
    // order from the serie's length, its degree; the rest map to the fixed orders of kRegressions,
    // with every unlisted kind falling to 50.
    const auto orderOf = [](const reference::TReferenceSerie& s) {
        switch (s.kind) {
            case 38:
                return s.length;
            case 22:
                return 20;
            case 64:
                return 25;
            case 27:
                return 30;
            case 31:
                return 40;
            default:
                return 50;
        }
    };
    // The trend set is fitted on the years; the power set gets an empty X vector, which gives it
    // positions as in the comment above.
    const struct {
        const reference::TReferenceSet* set;
        std::vector<double> x;
    } cases[] = {{&reference::kTrends, Years()}, {&reference::kPowerOnPositions, {}}};
    for (const auto& c : cases) {
        TTimeSerie& root = Root(c.set->y, c.x);
        CalcRegressions(root);
        for (const auto& s : c.set->series) {
            const TTimeSerie* child = Child(root, Section::Regression, orderOf(s));
            ASSERT_NE(child, nullptr);
            // Checking the kind first makes sure orderOf picked the chart of the same curve as the
            // reference.
            EXPECT_EQ(child->DataSeries[0].Kind, s.kind);
            ExpectSerie(child->DataSeries[0].Values, s.values, 1e-9,
                        "kind " + std::to_string(s.kind) + " degree " + std::to_string(s.length));
        }
    }
}

// The power curve A·x^B on the years needs A = e^−1959, which is 0 in double
// precision, and x^B overflows: 0·∞ has no value, so the chart is marked
// instead of holding NaN.
TEST_F(Regressions, PowerCurveOnYearsIsMarked) {
    TTimeSerie& root = Root(reference::kTrends.y, Years());
    CalcRegressions(root);
    // Order 30 is the power curve in kRegressions.
    const TTimeSerie& power = *Child(root, Section::Regression, 30);
    EXPECT_TRUE(power.CalcProblem);
    EXPECT_EQ(power.ProblemText, "Problem with regression calculation.");
    // The error log names the X where the fit broke down, here the first year.
    EXPECT_NE(power.ErrorLog.find("x=1990"), std::string::npos) << power.ErrorLog;
    // A marked chart keeps no values at all rather than a partly filled serie.
    EXPECT_EQ(power.DataSeries[0].Values.Count(), 0);
    EXPECT_EQ(Child(root, Section::RegressionResiduals, 30), nullptr);
    // Only the power curve loses its residuals: ten of the eleven remain.
    EXPECT_EQ(CountInSection(root, Section::RegressionResiduals), 10);
}

// Regression_PolynomialDegreeMax caps the polynomial orders while the five other curves stay. With
// max 1, for example, the orders are 0 and 1 and then 20 to 50.
TEST_F(Regressions, DegreeSetting) {
    const struct {
        int max;
        std::vector<int> orders;
    } cases[] = {
        {0, {0, 20, 25, 30, 40, 50}},
        {1, {0, 1, 20, 25, 30, 40, 50}},
        {2, {0, 1, 2, 20, 25, 30, 40, 50}},
    };
    for (const auto& c : cases) {
        // The setting is changed before Root and CalcRegressions so that this run reads it.
        setup.Regression_PolynomialDegreeMax = c.max;
        TTimeSerie& root = Root(reference::kTrends.y);
        CalcRegressions(root);
        std::vector<int> orders;
        // Orders are gathered in the order of the children, so the expected lists also check that
        // the charts come sorted.
        for (const auto& child : *root.Children)
            if (child->HoldsSection(Section::Regression))
                orders.push_back(*child->SectionOrder(Section::Regression));
        EXPECT_EQ(orders, c.orders) << c.max;
        // Each regression chart has its residuals chart, so the two counts match.
        EXPECT_EQ(CountInSection(root, Section::RegressionResiduals),
                  static_cast<int>(c.orders.size()));
    }
}

TEST_F(Regressions, CurvesThatCannotBeFitted) {
    const std::string problem = "Problem with regression calculation.";
    const struct {
        std::vector<double> y;
        std::vector<int> failingOrders;
    } cases[] = {
        // A value ≤ 0: no Gompertz curve; a 0 also no logistic curve.
        {{-100, 2, 4, 8, 11, 12}, {40}},
        {{0, 2, 4, 8, 11, 12}, {40, 50}},
        // Two values: every partial-sums fit fails.
        {{3, 5}, {2, 3, 4, 5, 25, 40, 50}},
    };
    for (const auto& c : cases) {
        TTimeSerie& root = Root(c.y);
        CalcRegressions(root);
        for (const auto& e : kRegressions) {
            const TTimeSerie& child = *Child(root, Section::Regression, e.order);
            // count is 0 or 1 here, and converts to the bool saying whether this curve is expected
            // to fail.
            const bool fails = std::count(c.failingOrders.begin(), c.failingOrders.end(), e.order);
            EXPECT_EQ(child.CalcProblem, fails) << c.y.size() << " " << e.displayName;
            EXPECT_EQ(child.ProblemText, fails ? problem : "") << e.displayName;
            // A residuals chart exists exactly when the fit succeeded.
            EXPECT_EQ(Child(root, Section::RegressionResiduals, e.order) == nullptr, fails)
                << e.displayName;
            if (fails) {
                // A failed chart keeps only its fitted serie: no copy of the original, no values
                // and no model.
                EXPECT_EQ(Kinds(child), std::vector<int>{e.kind});
                EXPECT_EQ(child.DataSeries[0].Values.Count(), 0);
                EXPECT_FALSE(child.Model);
            }
        }
    }
}

// The power curve A·x^B fitted on x > 0 has no finite value at x = 0 when
// B < 0: the chart is marked, keeps no value and names the X in its log.
TEST_F(Regressions, NonFiniteValueMarksTheChart) {
    // Positive X from 1 to 5 can be fitted, but the curve is then evaluated at x = 0 as well.
    TTimeSerie& root = Root({12, 10, 5, 3.3, 2.5, 2}, {0, 1, 2, 3, 4, 5});
    CalcRegressions(root);
    const TTimeSerie& power = *Child(root, Section::Regression, 30);
    EXPECT_TRUE(power.CalcProblem);
    EXPECT_EQ(power.ProblemText, "Problem with regression calculation.");
    EXPECT_NE(power.ErrorLog.find("x=0"), std::string::npos) << power.ErrorLog;
    EXPECT_EQ(power.DataSeries[0].Values.Count(), 0);
    // The regression stays attached to the serie even though its values were dropped.
    EXPECT_TRUE(power.DataSeries[0].HasRegression());
    EXPECT_EQ(Child(root, Section::RegressionResiduals, 30), nullptr);
    // The other curves are there.
    EXPECT_FALSE(Child(root, Section::Regression, 20)->CalcProblem);
    // The exponential curve at order 20 is still made, with its residuals, so one bad curve does
    // not stop the others.
    EXPECT_NE(Child(root, Section::RegressionResiduals, 20), nullptr);
}

// FitRegressionChild fills a chart with a given fit and returns whether it succeeded. A null fit
// returns false and marks the chart. A linear fit on x = 1, 2, 3 gives y = -1 + 2x, which
// reproduces 1, 3 and 5 exactly and adds a residuals chart at the same order.
TEST_F(Regressions, FitOfAGivenRegression) {
    TTimeSerie& root = Root({1, 3, 5});
    TTimeSerie& child = root.AddChild();
    // Orders 60 and 61 lie outside kRegressions, so these charts cannot be confused with ones
    // CalcRegressions would make.
    child.SectionSlots[0] = {Section::Regression, 60};
    TDataSerie& serie = AddSerie(child, SerieKind::LinearRegression);
    EXPECT_FALSE(FitRegressionChild(root, child, serie, nullptr));
    EXPECT_EQ(child.ProblemText, "Problem with regression calculation.");

    TTimeSerie& line = root.AddChild();
    line.SectionSlots[0] = {Section::Regression, 61};
    TDataSerie& lineSerie = AddSerie(line, SerieKind::LinearRegression);
    auto regression =
        TRegressionCalc::CalcLinearRegression(*root.XValues, root.OriginalSerie()->Values, true);
    EXPECT_TRUE(FitRegressionChild(root, line, lineSerie, std::move(regression)));
    ExpectSerie(lineSerie.Values, {1, 3, 5}, 1e-14, "line");
    EXPECT_EQ(lineSerie.Regression->GetEquationText(), "y = -1.0000 + 2.0000x");
    const TTimeSerie* residuals = Child(root, Section::RegressionResiduals, 61);
    ASSERT_NE(residuals, nullptr);
    EXPECT_EQ(residuals->DataSeries[0].Name, "Linear regression - residuals");
}

TEST_F(Regressions, RecalculationReplacesBothSections) {
    TTimeSerie& root = Root(reference::kTrends.y);
    CalcRegressions(root);
    // Holding the shared_ptr keeps the old model alive after its chart is replaced.
    const std::shared_ptr<TModel> oldModel = Child(root, Section::Regression, 2)->Model;
    CalcRegressions(root);
    // Still 22 charts (11 regressions and 11 residuals), so the second run replaced the old charts
    // rather than adding beside them.
    EXPECT_EQ(root.Children->Count(), 22);
    EXPECT_NE(Child(root, Section::Regression, 2)->Model, oldModel);
    // A model still held elsewhere no longer reaches its freed chart.
    EXPECT_EQ(oldModel->Owner, nullptr);

    // Without original data the old charts go and none come.
    root.DataSeries[0].Kind = SerieKind::Info;
    CalcRegressions(root);
    EXPECT_EQ(root.Children->Count(), 0);
}

TEST_F(Regressions, ManyThreadsMakeTheChartsOfOneThread) {
    // Long enough for the regressions to be made at the same time.
    std::vector<double> y;
    // A rising line plus a sine wave, so that every curve has a non-trivial fit.
    for (int i = 0; i < 20000; ++i) y.push_back(100 + 0.01 * i + 5 * std::sin(i * 0.7));
    const auto run = [&](int threads) {
        // The thread count is set before the run and put back to 0 afterwards, so the next run and
        // later tests start from the same setting.
        SetTaskThreadCount(threads);
        TTimeSerie& root = Root(y);
        CalcRegressions(root);
        SetTaskThreadCount(0);
        return ChartLines(root);
    };
    const auto serial = run(1);
    const auto parallel = run(4);
    // Eleven regressions and eleven residuals charts, and the four-thread run must produce the
    // same lines in the same order.
    EXPECT_EQ(serial.size(), 2 * kRegressions.size()) << "each regression and its residuals";
    EXPECT_EQ(serial, parallel);
}

TEST_F(Regressions, NothingOnAnEmptyRoot) {
    // A root with an original serie that has no values, plus a child already in the regression
    // section.
    TTimeSerie& root = list.Add();
    AddSerie(root, SerieKind::Original);
    root.AddChild().SectionSlots[0] = {Section::Regression, 1};
    CalcRegressions(root);
    // With nothing to fit, the existing child is left in place and no charts are added.
    EXPECT_EQ(root.Children->Count(), 1);
}

}  // namespace
}  // namespace qv
