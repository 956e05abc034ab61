/*
 * Tests the seasonal adjustment stage. The Seasonal fixture builds a seasonal root whose points
 * each carry a season number, and Analyse runs the moving smoothing and regression stages first,
 * because the trend-based models read the trend charts those stages leave under the root. Each
 * model writes a seasonal section and a decomposition section of charts at orders 100 to 600, and
 * the tests find them by section and order and compare their values with reference tables computed
 * in R, including series that start or end in the middle of a cycle. Other tests drive TSeasonal
 * and BuildTrendSeasonal directly to check how factors are scaled and how null and out-of-range
 * data, missing trends and too-short series are handled.
 */
#include "series/seasonal_adjustment.h"

#include <numeric>
#include <stdexcept>
#include <string>

#include "series/moving_smoothing.h"
#include "series/partial_cycle_reference.h"
#include "series/regressions.h"
#include "series/seasonal.h"
#include "series/seasonal_reference.h"
#include "series/stage_child.h"
#include "series/stage_fixture.h"

namespace qv {
namespace {

using reference::kSeasonalN;

class Seasonal : public TStageTest {
  protected:
    // A seasonal root: the season of point i is (first − 1 + i) mod s + 1 for
    // the period length code (0: 12 months, 1: 3 months of a quarter, 2: 4
    // quarters).
    TTimeSerie& SeasonalRoot(const std::vector<double>& y, int periodLength, int first = 1) {
        TTimeSerie& root = Root(y);
        root.IsSeasonal = true;
        root.SeasonalPeriodLength = static_cast<std::uint8_t>(periodLength);
        // Quarters starting at the second season, for example, give the seasons 2, 3, 4, 1, 2, …
        // because point 0 maps to (2 − 1 + 0) mod 4 + 1 = 2.
        const int s = periodLength == 0 ? 12 : periodLength == 1 ? 3 : 4;
        for (size_t i = 0; i < y.size(); ++i)
            root.SeasonIndexes.Edit().Add(double((first - 1 + int(i)) % s + 1));
        return root;
    }

    // The pipeline's stages before this one that make its trends.
    static void Analyse(TTimeSerie& root) {
        // Moving smoothing and regressions must run before the seasonal stage, or the trend models
        // find no trend to work from.
        CalcMovingSmoothing(root);
        CalcRegressions(root);
        CalcSeasonalAdjustment(root);
    }

    // The chart at the section and order; a missing one fails the test.
    static const TTimeSerie& Chart(const TTimeSerie& root, int section, int order) {
        // Throwing instead of returning null stops the test at once, so no later line reads
        // through a missing chart.
        const TTimeSerie* child = Child(root, section, order);
        if (!child)
            throw std::runtime_error("no chart at section " + std::to_string(section) + ", order " +
                                     std::to_string(order));
        return *child;
    }
};

TEST_F(Seasonal, ConstantModelOfTwoYearsOfQuarters) {
    // The mean of 1, 2, 3, 4 is 2.5, so the indexes are 1/2.5 = 0.4, 0.8, 1.2 and 1.6, and
    // dividing each value by its index gives 2.5 at every point.
    TTimeSerie& root = SeasonalRoot({1, 2, 3, 4, 1, 2, 3, 4}, 2);
    CalcSeasonalAdjustment(root);
    ASSERT_EQ(CountInSection(root, Section::SeasonalConstant),
              4);  // no model values: no orders 500 and 600
    const std::vector<double> indexes = {0.4, 0.8, 1.2, 1.6, 0.4, 0.8, 1.2, 1.6};

    const TTimeSerie& adjusted = Chart(root, Section::SeasonalConstant, 100);
    EXPECT_FALSE(adjusted.CalcProblem);
    EXPECT_EQ(Kinds(adjusted),
              (std::vector<int>{SerieKind::SeasonallyAdjusted, SerieKind::OriginalCopy}));
    ExpectSerie(adjusted.DataSeries[0].Values, std::vector<double>(8, 2.5), 1e-12, "adjusted");
    ExpectSerie(Chart(root, Section::SeasonalConstant, 200).DataSeries[0].Values, indexes, 1e-12,
                "indexes");
    ExpectSerie(Chart(root, Section::SeasonalConstant, 300).DataSeries[0].Values, indexes, 1e-12,
                "factors");

    // The bars by season use the season numbers as X with weight 1 each, and their Y axis starts
    // at 0.
    const TTimeSerie& bySeason = Chart(root, Section::SeasonalConstant, 400);
    EXPECT_EQ(Kinds(bySeason), (std::vector<int>{SerieKind::SeasonalFactorsByKey}));
    EXPECT_EQ(bySeason.DataSeries[0].DrawStyle, TDrawStyle::Bars);
    ExpectSerie(*bySeason.XValues, {1, 2, 3, 4}, 0, "season numbers");
    ExpectSerie(*bySeason.Weights, {1, 1, 1, 1}, 0, "weights");
    ExpectSerie(bySeason.DataSeries[0].Values, {0.4, 0.8, 1.2, 1.6}, 1e-12, "by season");
    EXPECT_EQ(bySeason.YAxisMin, Value(0.0));

    // Every chart of the constant model points to the same TSeasonal object. Only the bars by
    // season (order 400) have X values of their own, so the others must share the root's.
    for (int order : {100, 200, 300, 400}) {
        const TTimeSerie& chart = Chart(root, Section::SeasonalConstant, order);
        ASSERT_NE(chart.Seasonal, nullptr);
        EXPECT_EQ(chart.Seasonal, adjusted.Seasonal);
        EXPECT_EQ(chart.Seasonal->ModelType, TSeasonal::kConstant);
        if (order != 400) {
            EXPECT_TRUE(chart.XValues.SharesWith(root.XValues));
        }
    }
}

// Without the trend charts of the earlier stages the trend models keep their
// seasonal charts with the problem text and get no decomposition charts.
TEST_F(Seasonal, MissingTrendsLeaveProblemCharts) {
    // CalcSeasonalAdjustment runs alone, so the regression and moving-average charts these models
    // need do not exist.
    TTimeSerie& root = SeasonalRoot({1, 2, 3, 4, 1, 2, 3, 4}, 2);
    CalcSeasonalAdjustment(root);
    for (int section :
         {Section::SeasonalLinearAdd, Section::SeasonalLinearMul, Section::SeasonalQuadraticAdd,
          Section::SeasonalQuadraticMul, Section::SeasonalCma4Add, Section::SeasonalCma4Mul}) {
        // Each trend model still shows its four seasonal charts, marked with the problem and
        // without a model object.
        ASSERT_EQ(CountInSection(root, section), 4) << section;
        for (int order : {100, 200, 300, 400}) {
            const TTimeSerie& chart = Chart(root, section, order);
            EXPECT_TRUE(chart.CalcProblem);
            EXPECT_EQ(chart.ProblemText, "Calc problem.");
            EXPECT_EQ(chart.Seasonal, nullptr);
        }
    }
    for (int section :
         {Section::DecompositionLinearAdd, Section::DecompositionLinearMul,
          Section::DecompositionQuadraticAdd, Section::DecompositionQuadraticMul,
          Section::DecompositionCma4Add, Section::DecompositionCma4Mul, Section::SeasonalMa3Add,
          Section::SeasonalCma12Add, Section::SeasonalMa3Mul, Section::SeasonalCma12Mul})
        EXPECT_EQ(CountInSection(root, section), 0);
    // A missing trend is shown on the charts only; it adds no message.
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(Seasonal, NoChartsWithoutSeasonalKeys) {
    TTimeSerie& root = SeasonalRoot(reference::kSales, 0);
    // The season indexes are built but the flag is cleared, so the flag by itself decides whether
    // any seasonal section is made.
    root.IsSeasonal = false;
    Analyse(root);
    for (int section : {Section::SeasonalConstant,          Section::SeasonalLinearAdd,
                        Section::SeasonalLinearMul,         Section::DecompositionLinearAdd,
                        Section::DecompositionLinearMul,    Section::SeasonalQuadraticAdd,
                        Section::DecompositionQuadraticAdd, Section::SeasonalQuadraticMul,
                        Section::DecompositionQuadraticMul, Section::SeasonalMa3Add,
                        Section::DecompositionMa3Add,       Section::SeasonalCma4Add,
                        Section::DecompositionCma4Add,      Section::SeasonalCma12Add,
                        Section::DecompositionCma12Add,     Section::SeasonalMa3Mul,
                        Section::DecompositionMa3Mul,       Section::SeasonalCma4Mul,
                        Section::DecompositionCma4Mul,      Section::SeasonalCma12Mul,
                        Section::DecompositionCma12Mul})
        EXPECT_EQ(CountInSection(root, section), 0) << section;
    // The earlier stages still add their charts under the root.
    EXPECT_GT(root.Children->Count(), 0);
}

// One trend model to compare: the input serie, the period length code passed to SeasonalRoot, the
// R reference, and the two sections where the model's charts must appear.
struct TModelCase {
    const char* name;
    const std::vector<double>* y;
    int periodLength;
    const reference::TSeasonalReference* expected;
    int seasonalSection, decompositionSection;
};

const std::vector<TModelCase> kModelCases = {
    {"sales, centred MA 12, additive", &reference::kSales, 0, &reference::kSalesMovingAdditive,
     Section::SeasonalCma12Add, Section::DecompositionCma12Add},
    {"sales, centred MA 12, multiplicative", &reference::kSales, 0,
     &reference::kSalesMovingMultiplicative, Section::SeasonalCma12Mul,
     Section::DecompositionCma12Mul},
    {"sales, linear, additive", &reference::kSales, 0, &reference::kSalesLinearAdditive,
     Section::SeasonalLinearAdd, Section::DecompositionLinearAdd},
    {"sales, linear, multiplicative", &reference::kSales, 0, &reference::kSalesLinearMultiplicative,
     Section::SeasonalLinearMul, Section::DecompositionLinearMul},
    {"sales, quadratic, additive", &reference::kSales, 0, &reference::kSalesQuadraticAdditive,
     Section::SeasonalQuadraticAdd, Section::DecompositionQuadraticAdd},
    {"sales, quadratic, multiplicative", &reference::kSales, 0,
     &reference::kSalesQuadraticMultiplicative, Section::SeasonalQuadraticMul,
     Section::DecompositionQuadraticMul},
    {"quarters, centred MA 4, additive", &reference::kQuarterly, 2,
     &reference::kQuarterlyMovingAdditive, Section::SeasonalCma4Add, Section::DecompositionCma4Add},
    {"quarters, centred MA 4, multiplicative", &reference::kQuarterly, 2,
     &reference::kQuarterlyMovingMultiplicative, Section::SeasonalCma4Mul,
     Section::DecompositionCma4Mul},
    {"months in quarters, simple MA 3, additive", &reference::kSales, 1,
     &reference::kMonthInQuarterMovingAdditive, Section::SeasonalMa3Add,
     Section::DecompositionMa3Add},
    {"months in quarters, simple MA 3, multiplicative", &reference::kSales, 1,
     &reference::kMonthInQuarterMovingMultiplicative, Section::SeasonalMa3Mul,
     Section::DecompositionMa3Mul},
};

// Each trend model against R: its seasonal and decomposition charts.
TEST_F(Seasonal, TrendModelsMatchTheReference) {
    for (const TModelCase& c : kModelCases) {
        SCOPED_TRACE(c.name);
        const reference::TSeasonalReference& e = *c.expected;
        const size_t n = e.trend.size();
        // The input is cut to the reference's length, which can be shorter than the shared serie.
        std::vector<double> y(c.y->begin(), c.y->begin() + static_cast<long>(n));
        // Clearing the list removes the previous case's root before a new one is built.
        list.Clear();
        TTimeSerie& root = SeasonalRoot(y, c.periodLength);
        Analyse(root);
        const size_t s = e.factors.size();
        std::vector<double> factors, original = y;
        // The reference holds one factor per season; each point repeats the factor of its season,
        // so with s = 4 point 5 takes factors[1].
        for (size_t i = 0; i < n; ++i) factors.push_back(e.factors[i % s]);

        ASSERT_EQ(CountInSection(root, c.seasonalSection), 6);
        const TTimeSerie& adjusted = Chart(root, c.seasonalSection, 100);
        ASSERT_NE(adjusted.Seasonal, nullptr);
        const TSeasonal& model = *adjusted.Seasonal;
        EXPECT_EQ(model.IsAdditive(), e.additive);
        EXPECT_EQ(model.Period, static_cast<int>(s));
        const std::vector<std::pair<int, std::vector<double>>> seasonalCharts = {
            {100, e.adjusted},
            {200, e.detrended},
            {300, factors},
            {500, e.modelValues},
            {600, e.random}};
        for (const auto& [order, values] : seasonalCharts) {
            const TTimeSerie& chart = Chart(root, c.seasonalSection, order);
            EXPECT_FALSE(chart.CalcProblem) << order;
            EXPECT_EQ(chart.Seasonal.get(), &model) << order;
            ExpectSerie(chart.DataSeries[0].Values, values, 1e-9,
                        "seasonal " + std::to_string(order));
        }
        EXPECT_EQ(Kinds(Chart(root, c.seasonalSection, 500)),
                  (std::vector<int>{SerieKind::SeasonalModel, SerieKind::OriginalCopy}));
        // The irregular chart carries a second serie only for additive models, and the bars by
        // season get a constant line only for additive models.
        EXPECT_EQ(Kinds(Chart(root, c.seasonalSection, 600)),
                  e.additive ? (std::vector<int>{53, 4}) : (std::vector<int>{53}));
        const TTimeSerie& bySeason = Chart(root, c.seasonalSection, 400);
        ExpectSerie(bySeason.DataSeries[0].Values, e.factors, 1e-9, "by season");
        EXPECT_EQ(Kinds(bySeason),
                  e.additive
                      ? (std::vector<int>{SerieKind::SeasonalFactorsByKey, SerieKind::Constant})
                      : (std::vector<int>{SerieKind::SeasonalFactorsByKey}));

        // The classical decomposition's figure: the additive factors centred on 0.
        if (!e.figure.empty()) {
            // The mean of the additive factors is subtracted before comparing with the reference
            // figure; multiplicative factors are compared as they are.
            const double mean =
                std::accumulate(e.factors.begin(), e.factors.end(), 0.0) / double(s);
            for (size_t v = 0; v < s; ++v) {
                const double factor = model.Factors.GetNumber(static_cast<int>(v));
                EXPECT_NEAR(e.additive ? factor - mean : factor, e.figure[v], 1e-9)
                    << "season " << v + 1;
            }
        }

        ASSERT_EQ(CountInSection(root, c.decompositionSection), 6);
        std::vector<double> all(n);
        // The last decomposition chart holds the original values only where the reference trend
        // has a value, and no value where it is NaN.
        for (size_t i = 0; i < n; ++i) all[i] = std::isnan(e.trend[i]) ? kSeasonalN : original[i];
        const std::vector<std::pair<int, std::vector<double>>> decompositionCharts = {
            {100, e.trend},       {200, e.trend},  {300, factors},
            {400, e.modelValues}, {500, e.random}, {600, all}};
        for (const auto& [order, values] : decompositionCharts) {
            const TTimeSerie& chart = Chart(root, c.decompositionSection, order);
            EXPECT_FALSE(chart.CalcProblem) << order;
            // Only the first two decomposition charts use the original serie's axis.
            EXPECT_EQ(chart.AxisLikeOriginal, order <= 200) << order;
            ExpectSerie(chart.DataSeries[0].Values, values, 1e-9,
                        "decomposition " + std::to_string(order));
        }
    }
}

// Recalculating the trends (the regression section alone) leaves the models
// and their charts with the trend they were made with.
TEST_F(Seasonal, ModelsKeepTheirTrendWhenTheTrendsAreRecalculated) {
    TTimeSerie& root = SeasonalRoot(reference::kSales, 0);
    Analyse(root);
    const TTimeSerie& trendChart = Chart(root, Section::DecompositionLinearAdd, 100);
    // A copy of the values, so the comparison below sees them as they were before the trends were
    // recalculated.
    const TVariable before = trendChart.DataSeries[0].Values;
    CalcRegressions(root);
    // Tolerance 0: recalculating the regressions must leave the existing decomposition chart's
    // values exactly as they were.
    ExpectSerie(trendChart.DataSeries[0].Values, Numbers(before), 0, "trend chart");
    ExpectSerie(trendChart.Seasonal->TrendValues, reference::kSalesLinearAdditive.trend, 1e-9,
                "model's trend");
}

// A season number outside 1 … s fails the models instead of indexing out of range.
TEST_F(Seasonal, SeasonOutOfRangeFailsTheModels) {
    // With four quarters the valid season numbers are 1 to 4; 0, 5, a fractional 2.5 and a null
    // each fall outside that range.
    for (double bad : {0.0, 5.0, 2.5, kSeasonalN}) {
        list.Clear();
        TTimeSerie& root = SeasonalRoot({1, 2, 3, 4, 1, 2, 3, 4}, 2);
        // NaN stands for a null key here, so it is stored as kNull rather than as a number.
        root.SeasonIndexes.Edit().SetValue(5, std::isnan(bad) ? kNull : Value(bad));
        Analyse(root);
        for (int section :
             {Section::SeasonalConstant, Section::SeasonalLinearAdd, Section::SeasonalLinearMul,
              Section::SeasonalCma4Add, Section::SeasonalCma4Mul}) {
            // Every model in these sections keeps four marked charts and makes no decomposition.
            ASSERT_EQ(CountInSection(root, section), 4) << section;
            EXPECT_TRUE(Chart(root, section, 100).CalcProblem) << section;
            EXPECT_EQ(Chart(root, section, 100).ProblemText, "Calc problem.");
        }
        EXPECT_EQ(CountInSection(root, Section::DecompositionLinearAdd), 0);
    }
}

// A key that could not be read leaves a point without a season number: no model.
TEST_F(Seasonal, SeasonNumberPerPointIsRequired) {
    TTimeSerie& root = SeasonalRoot({1, 2, 3, 4, 1, 2, 3, 4}, 2);
    // Deleting the last index leaves seven season numbers for eight points.
    root.SeasonIndexes.Edit().Delete(7);
    Analyse(root);
    EXPECT_TRUE(Chart(root, Section::SeasonalConstant, 100).CalcProblem);
    EXPECT_TRUE(Chart(root, Section::SeasonalLinearAdd, 100).CalcProblem);
}

// Builds a TSeasonal with four seasons by hand: point i belongs to season i mod 4 + 1,
// PointIndexes take the given detrended values (NaN becomes null), and the trend is added only
// when given.
TSeasonal Model(int type, std::vector<double> indexes, std::vector<double> values,
                std::vector<double> trend = {}) {
    TSeasonal m;
    m.ModelType = static_cast<std::uint8_t>(type);
    m.Period = 4;
    for (size_t i = 0; i < indexes.size(); ++i) {
        m.SeasonIndexes.Add(double(i % 4 + 1));
        m.PointIndexes.Add(std::isnan(indexes[i]) ? kNull : Value(indexes[i]));
        m.Values.Add(values[i]);
    }
    for (double t : trend) m.TrendValues.Add(std::isnan(t) ? kNull : Value(t));
    return m;
}

TEST_F(Seasonal, FactorsWithoutValuesOrWithAZeroScale) {
    // The multiplicative means sum to 0: no factor can be scaled.
    TSeasonal zeroMean = Model(TSeasonal::kMultiplicative, {1, -1, 1, -1}, {1, 1, 1, 1});
    // Each season has one value, 1, −1, 1, −1; their sum is 0, so scaling to an average of 1 would
    // divide by zero and Calculate returns false with one error.
    EXPECT_FALSE(zeroMean.Calculate(messages));
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{"Seasonal - no factors."});

    messages.Clear();
    TSeasonal noIndexes =
        Model(TSeasonal::kAdditive, {kSeasonalN, kSeasonalN, kSeasonalN, kSeasonalN}, {1, 2, 3, 4});
    EXPECT_FALSE(noIndexes.Calculate(messages));
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{"Seasonal - no factors."});

    // A season without a detrended value has no factor; the others are
    // scaled to average 1 among themselves.
    messages.Clear();
    // Season 1 has only nulls, so it has no factor. Seasons 2 to 4 average 1 (for example (0.5 +
    // 1.5) / 2), so after scaling their factors stay 1 and the adjusted values equal the inputs.
    TSeasonal partial =
        Model(TSeasonal::kMultiplicative, {kSeasonalN, 0.5, 1.5, 1, kSeasonalN, 1.5, 0.5, 1},
              {10, 20, 30, 40, 10, 20, 30, 40}, {10, 20, 30, 40, 10, 20, 30, 0});
    ASSERT_TRUE(partial.Calculate(messages));
    ExpectSerie(partial.Factors, {kSeasonalN, 1, 1, 1, kSeasonalN, 1, 1, 1}, 1e-12, "factors");
    ExpectSerie(partial.Adjusted, {kSeasonalN, 20, 30, 40, kSeasonalN, 20, 30, 40}, 1e-12,
                "adjusted");
    // A trend of 0 gives a model value of 0 and no irregular part.
    ExpectSerie(partial.ModelValues, {kSeasonalN, 20, 30, 40, kSeasonalN, 20, 30, 0}, 1e-12,
                "model");
    // The irregular part is value over model value, 20 / 20 = 1, and it is left null where the
    // model value is 0.
    ExpectSerie(partial.Random, {kSeasonalN, 1, 1, 1, kSeasonalN, 1, 1, kSeasonalN}, 1e-12,
                "random");
    // A season without a factor adds no message when the other seasons have one.
    EXPECT_TRUE(messages.Entries().empty());
}

// The models are built side by side and report as if built one after
// another: a serie of zeros leaves each multiplicative model around a trend
// without factors, said once each, while the additive ones are made.
TEST_F(Seasonal, EachModelWithoutFactorsIsReportedOnce) {
    // All values are 0, so every multiplicative mean is 0 and the factors cannot be scaled, while
    // additive factors of 0 are still valid.
    TTimeSerie& root = SeasonalRoot(std::vector<double>(8, 0.0), 2);
    Analyse(root);
    // Around the linear and quadratic trends and the centred moving average of 4.
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>(3, "Seasonal - no factors."));
    for (int section :
         {Section::SeasonalLinearAdd, Section::SeasonalQuadraticAdd, Section::SeasonalCma4Add})
        EXPECT_FALSE(Chart(root, section, 100).CalcProblem) << section;
    for (int section :
         {Section::SeasonalLinearMul, Section::SeasonalQuadraticMul, Section::SeasonalCma4Mul})
        EXPECT_TRUE(Chart(root, section, 100).CalcProblem) << section;
}

// A missing trend value (the ends of a moving average) leaves the detrended
// value null, so that it does not enter its season's factor.
TEST_F(Seasonal, MissingTrendValuesAreLeftOutOfTheFactors) {
    TTimeSerie& root = SeasonalRoot({10, 20, 30, 40, 12, 22, 32, 42}, 2);
    // A centred moving average of length 4 is added by hand with null ends, standing in place of
    // the moving smoothing stage's chart.
    TTimeSerie& trendChart = AddAxisChild(root, Section::CenteredMa, 4);
    TDataSerie& trend = AddKindSerie(trendChart, SerieKind::Cma);
    trend.Length = 4;
    for (double t : {kSeasonalN, kSeasonalN, 20.0, 20.0, 30.0, 30.0, kSeasonalN, kSeasonalN})
        trend.Values.Add(std::isnan(t) ? kNull : Value(t));
    const auto model = BuildTrendSeasonal(root, *root.OriginalSerie(), trend, TSeasonal::kAdditive);
    ASSERT_NE(model, nullptr);
    // The detrended values are value minus trend where the trend exists: 30 − 20 = 10, 40 − 20 =
    // 20, 12 − 30 = −18 and 22 − 30 = −8. The four null-trend points stay null.
    ExpectSerie(model->PointIndexes,
                {kSeasonalN, kSeasonalN, 10, 20, -18, -8, kSeasonalN, kSeasonalN}, 1e-12,
                "detrended");
    // Each season has one detrended value, so its factor is that value, repeated on both cycles.
    ExpectSerie(model->Factors, {-18, -8, 10, 20, -18, -8, 10, 20}, 1e-12, "factors");
}

// Series that start and end in the middle of a cycle: the moving-average
// decompositions average the detrended values each season has and agree with
// the classical decomposition (the additive factors up to their mean, which
// the classical one subtracts); the constant model's index is the season's
// mean over the overall mean; the bars by key keep the seasons' first order.
TEST_F(Seasonal, PartialCyclesAgreeWithTheClassicalDecomposition) {
    const struct {
        const char* name;
        const reference::TPartialCycleReference* expected;
        int periodLength;
        int additiveSeasonal, additiveDecomposition, multiplicativeSeasonal,
            multiplicativeDecomposition;
    } cases[] = {{"monthly from June", &reference::kNottemFromJune, 0, 33, 34, 39, 40},
                 {"quarterly from the third", &reference::kGasFromThirdQuarter, 2, 31, 32, 37, 38}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const reference::TPartialCycleReference& e = *c.expected;
        const size_t n = e.y.size();
        list.Clear();
        TTimeSerie& root = SeasonalRoot(e.y, c.periodLength, e.firstSeason);
        Analyse(root);

        // The constant index is compared with R for a serie that starts mid-cycle.
        ExpectSerie(Chart(root, 12, 200).DataSeries[0].Values, e.constantIndex, 1e-9,
                    "constant index");
        std::vector<double> firstOrder;
        // The bars start at the first point's season: with first season 3 and period 4 they run 3,
        // 4, 1, 2.
        for (int v = 0; v < e.period; ++v)
            firstOrder.push_back((e.firstSeason - 1 + v) % e.period + 1);
        const auto order = Chart(root, 12, 400).XValues->Numbers();
        EXPECT_EQ(std::vector<double>(order.begin(), order.end()), firstOrder);

        for (const bool additive : {true, false}) {
            SCOPED_TRACE(additive ? "additive" : "multiplicative");
            const int seasonal = additive ? c.additiveSeasonal : c.multiplicativeSeasonal;
            const int decomposition =
                additive ? c.additiveDecomposition : c.multiplicativeDecomposition;
            ExpectSerie(Chart(root, decomposition, 100).DataSeries[0].Values, e.trend, 1e-9,
                        "trend");
            const TVariable& bySeason = Chart(root, seasonal, 400).DataSeries[0].Values;
            ASSERT_EQ(bySeason.Count(), e.period);
            // Additive factors are compared after subtracting the mean of the bars by season;
            // multiplicative ones are compared unchanged, with centre 0.
            const double centre = additive ? bySeason.GetMean() : 0.0;
            const TVariable& factors = Chart(root, seasonal, 300).DataSeries[0].Values;
            const TVariable& random = Chart(root, decomposition, 500).DataSeries[0].Values;
            // The additive factors less their mean, the irregular part plus it.
            TVariable centred, shifted;
            for (int i = 0; i < static_cast<int>(n); ++i) {
                centred.Add(factors.GetNumber(i) - centre);
                // The same mean is added back to the irregular part, and points without an
                // irregular value stay null.
                shifted.Add(random.IsNumberAt(i) ? Value(random.GetNumber(i) + centre) : kNull);
            }
            ExpectSerie(centred, additive ? e.additiveSeasonal : e.multiplicativeSeasonal, 1e-9,
                        "seasonal");
            ExpectSerie(shifted, additive ? e.additiveRandom : e.multiplicativeRandom, 1e-9,
                        "random");
        }
    }
}

// Below two cycles of values the seasonal charts are left out, with a message.
TEST_F(Seasonal, FewerThanTwoCyclesLeaveTheChartsOut) {
    // Seven quarters fall short of the eight that two cycles need.
    std::vector<double> y(reference::kQuarterly.begin(), reference::kQuarterly.begin() + 7);
    TTimeSerie& root = SeasonalRoot(y, 2, 2);
    Analyse(root);
    // None of these sections is made, while the earlier stages' charts are still added.
    for (int section : {12, 20, 21, 22, 23, 24, 25, 27, 28, 31, 32, 37, 38})
        EXPECT_EQ(CountInSection(root, section), 0) << section;
    EXPECT_GT(root.Children->Count(), 0);
    // The short series gives exactly one information message, built for four seasons.
    EXPECT_EQ(messages.Texts(TMessageKind::Information),
              std::vector<std::string>{SeasonalCyclesMessage(4)});
    EXPECT_EQ(SeasonalCyclesMessage(12),
              "Seasonal calculations need at least two cycles of values (24 values for 12 "
              "seasons); the seasonal sections are left out.");
}

}  // namespace
}  // namespace qv
