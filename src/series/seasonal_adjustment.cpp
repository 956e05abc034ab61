/*
 * Builds the seasonal and decomposition charts of a seasonal root. CalcSeasonalAdjustment clears
 * every section in kSections and adds charts for the constant model. It then adds charts for an
 * additive and a multiplicative model around each trend from Trends, built in parallel by
 * BuildTrendModels. Charts are made in two steps: AddVectorChart and AddFactorsBySeason create the
 * child chart and its serie at once and queue a fill in TChartFills. The fills hold references to
 * root, child and serie, so Run must be called while these exist. The public wrappers run their
 * own fills straight away.
 */
#include "series/seasonal_adjustment.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "base/message_sink.h"
#include "base/task_pool.h"
#include "series/box_jenkins.h"
#include "series/seasonal.h"
#include "series/stage_child.h"
#include "stat/plain_numbers.h"

namespace qv {
namespace {

// The sections of the models around one trend.
struct TTrendSections {
    // The section codes of the four chart groups of one trend: the seasonal and decomposition
    // charts of its additive and multiplicative models.
    int additiveSeasonal, additiveDecomposition, multiplicativeSeasonal,
        multiplicativeDecomposition;
};

constexpr TTrendSections kLinearSections = {
    Section::SeasonalLinearAdd, Section::DecompositionLinearAdd, Section::SeasonalLinearMul,
    Section::DecompositionLinearMul};
constexpr TTrendSections kQuadraticSections = {
    Section::SeasonalQuadraticAdd, Section::DecompositionQuadraticAdd,
    Section::SeasonalQuadraticMul, Section::DecompositionQuadraticMul};
constexpr TTrendSections kMovingAverage3Sections = {
    Section::SeasonalMa3Add, Section::DecompositionMa3Add, Section::SeasonalMa3Mul,
    Section::DecompositionMa3Mul};
constexpr TTrendSections kMovingAverage4Sections = {
    Section::SeasonalCma4Add, Section::DecompositionCma4Add, Section::SeasonalCma4Mul,
    Section::DecompositionCma4Mul};
constexpr TTrendSections kMovingAverage12Sections = {
    Section::SeasonalCma12Add, Section::DecompositionCma12Add, Section::SeasonalCma12Mul,
    Section::DecompositionCma12Mul};

// Every section the stage fills.
constexpr int kSections[] = {Section::SeasonalConstant,          Section::SeasonalLinearAdd,
                             Section::SeasonalLinearMul,         Section::DecompositionLinearAdd,
                             Section::DecompositionLinearMul,    Section::SeasonalQuadraticAdd,
                             Section::DecompositionQuadraticAdd, Section::SeasonalQuadraticMul,
                             Section::DecompositionQuadraticMul, Section::SeasonalMa3Add,
                             Section::DecompositionMa3Add,       Section::SeasonalCma4Add,
                             Section::DecompositionCma4Add,      Section::SeasonalCma12Add,
                             Section::DecompositionCma12Add,     Section::SeasonalMa3Mul,
                             Section::DecompositionMa3Mul,       Section::SeasonalCma4Mul,
                             Section::DecompositionCma4Mul,      Section::SeasonalCma12Mul,
                             Section::DecompositionCma12Mul};

// The element-wise sum or product of the vectors (null where one is null or
// the result is not finite); empty when a vector has not `n` values.
TVariable Combined(const std::vector<const TVariable*>& vectors, int n, bool product) {
    for (const TVariable* v : vectors)
        if (v->Count() != n) return {};
    // A null, carried as NaN, makes the result not finite: a null as well.
    std::vector<double> r(static_cast<size_t>(n), product ? 1 : 0);
    for (const TVariable* v : vectors) {
        const std::vector<double> x = NumbersNaNForNull(*v);
        for (size_t i = 0; i < r.size(); ++i) r[i] = product ? r[i] * x[i] : r[i] + x[i];
    }
    return FiniteOrNullVariable(std::move(r));
}

// A chart on the root's axis referring to the model, with one serie of the
// kind holding the vector that `values` makes of the model; the chart shows
// "Calc problem." without a model or when the vector has not one value per X
// value. `extra` completes a filled chart.
template <class V, class E>
void AddVectorChart(TChartFills& fills, TTimeSerie& root,
                    const std::shared_ptr<TSeasonal>& seasonal, int code, int order, int kind,
                    V values, E extra) {
    // The chart and serie are created even without a model, so the section always has the chart,
    // which then shows kCalcProblem.
    TTimeSerie& child = AddAxisChild(root, code, order);
    child.Seasonal = seasonal;
    TDataSerie& serie = AddKindSerie(child, kind);
    // The model is captured by value, keeping it alive until the fill runs. Root, child and serie
    // are captured by reference.
    fills.Add([&root, &child, &serie, seasonal, values, extra] {
        CompleteChild(child, kCalcProblem, [&] {
            if (!seasonal) return false;
            TVariable v = values(*seasonal);
            // A vector that does not have one value per root X value, such as an empty
            // ModelValues, leaves the chart unfilled.
            if (v.Count() != root.XValues->Count()) return false;
            serie.Values = std::move(v);
            extra(child);
            return true;
        });
    });
}

// A line at 0 for an additive model, the vertical axis from 0 otherwise.
void ZeroLineOrAxis(const TTimeSerie& root, TTimeSerie& child, const TSeasonal& seasonal) {
    if (seasonal.IsAdditive())
        root.AddConstantLine(child, 0);
    else
        child.YAxisMin = 0.0;
}

// The factor of each season once, as bars over the season numbers in the
// order the seasons first appear.
void AddFactorsBySeason(TChartFills& fills, TTimeSerie& root,
                        const std::shared_ptr<TSeasonal>& seasonal, int code) {
    // The bar chart fills its own X values and weights with season numbers instead of using the
    // root's X values.
    TTimeSerie& child = AddSectionChild(root, code, 400);
    child.Seasonal = seasonal;
    TDataSerie& serie = AddKindSerie(child, SerieKind::SeasonalFactorsByKey);
    serie.DrawStyle = TDrawStyle::Bars;
    fills.Add([&root, &child, &serie, seasonal] {
        CompleteChild(child, kCalcProblem, [&] {
            if (!seasonal) return false;
            const TVariable& seasons = seasonal->SeasonIndexes;
            const TVariable& factors = seasonal->Factors;
            // Factors is only set when Calculate succeeds, so a non-empty vector means the season
            // numbers were already validated.
            if (factors.Count() == 0 || factors.Count() != seasons.Count()) return false;
            TVariable& x = child.XValues.Edit();
            TVariable& weights = child.Weights.Edit();
            // Indexed directly by season number 1 … Period; index 0 is unused.
            std::vector<bool> seen(static_cast<size_t>(seasonal->Period) + 1, false);
            for (int i = 0; i < seasons.Count(); ++i) {
                // Calculate admitted only whole season numbers 1 … Period.
                const int season = static_cast<int>(seasons.GetNumber(i));
                // Example: seasons 3, 4, 1, 2, 3, … give bars at 3, 4, 1, 2; later points of a
                // season are skipped, since every point of a season has the same factor.
                if (seen[static_cast<size_t>(season)]) continue;
                seen[static_cast<size_t>(season)] = true;
                x.Add(double(season));
                weights.Add(1.0);
                serie.Values.Add(factors.GetValue(i));
            }
            ZeroLineOrAxis(root, child, *seasonal);
            return true;
        });
    });
}

TDataSerie* FindTrend(const TTimeSerie& root, int kind, int order) {
    // Null when no model serie of that kind and order exists, which leaves that trend without a
    // model.
    const auto found = FindModelSerie(root, kind, order);
    return found ? found->Serie : nullptr;
}

}  // namespace

std::string SeasonalCyclesMessage(int period) {
    return "Seasonal calculations need at least two cycles of values (" +
           std::to_string(2 * period) + " values for " + std::to_string(period) +
           " seasons); the seasonal sections are left out.";
}

namespace {

void AddSeasonalCharts(TChartFills& fills, TTimeSerie& root,
                       const std::shared_ptr<TSeasonal>& seasonal, int code) {
    // Turns a member pointer into a function that returns a copy of that vector of the model.
    const auto copyOf = [](TVariable TSeasonal::*vector) {
        return [vector](const TSeasonal& s) { return s.*vector; };
    };
    const auto withOriginal = [&root](TTimeSerie& child) { root.AddOriginalCopy(child); };
    const auto nothing = [](TTimeSerie&) {};
    AddVectorChart(fills, root, seasonal, code, 100, SerieKind::SeasonallyAdjusted,
                   copyOf(&TSeasonal::Adjusted), withOriginal);
    AddVectorChart(fills, root, seasonal, code, 200, SerieKind::Detrended,
                   copyOf(&TSeasonal::PointIndexes), nothing);
    AddVectorChart(fills, root, seasonal, code, 300, SerieKind::SeasonalFactors,
                   copyOf(&TSeasonal::Factors), nothing);
    AddFactorsBySeason(fills, root, seasonal, code);
    // The model and irregular charts appear only for a model with a trend. A null model stops here
    // after its first four charts.
    if (!seasonal || seasonal->ModelValues.Count() != root.XValues->Count()) return;
    AddVectorChart(fills, root, seasonal, code, 500, SerieKind::SeasonalModel,
                   copyOf(&TSeasonal::ModelValues), withOriginal);
    AddVectorChart(
        fills, root, seasonal, code, 600, SerieKind::Random, copyOf(&TSeasonal::Random),
        [&root, seasonal](TTimeSerie& child) { ZeroLineOrAxis(root, child, *seasonal); });
}

void AddDecompositionCharts(TChartFills& fills, TTimeSerie& root,
                            const std::shared_ptr<TSeasonal>& seasonal, int code) {
    if (!seasonal || seasonal->TrendValues.Count() == 0) return;
    const int n = root.XValues->Count();
    const bool product = !seasonal->IsAdditive();
    const auto trend = [](const TSeasonal& s) { return s.TrendValues; };
    const auto likeOriginal = [](TTimeSerie& child) { child.AxisLikeOriginal = true; };
    const auto nothing = [](TTimeSerie&) {};
    AddVectorChart(fills, root, seasonal, code, 100, SerieKind::Trend, trend, likeOriginal);
    AddVectorChart(fills, root, seasonal, code, 200, SerieKind::Trend, trend, likeOriginal);
    AddVectorChart(
        fills, root, seasonal, code, 300, SerieKind::SeasonalFactors,
        [](const TSeasonal& s) { return s.Factors; }, nothing);
    AddVectorChart(
        fills, root, seasonal, code, 400, SerieKind::TrendSeasonal,
        [n, product](const TSeasonal& s) {
            // Trend and factors combined by sum (additive) or product (multiplicative), the same
            // way Calculate forms ModelValues.
            return Combined({&s.TrendValues, &s.Factors}, n, product);
        },
        nothing);
    AddVectorChart(
        fills, root, seasonal, code, 500, SerieKind::Random,
        [](const TSeasonal& s) { return s.Random; },
        [&root, seasonal](TTimeSerie& child) { ZeroLineOrAxis(root, child, *seasonal); });
    AddVectorChart(
        fills, root, seasonal, code, 600, SerieKind::TrendSeasonalRandom,
        [n, product](const TSeasonal& s) {
            // Where all three are present, this gives back y: trend + f + (y − trend − f)
            // additively, or trend · f · y / (trend · f) multiplicatively.
            return Combined({&s.TrendValues, &s.Factors, &s.Random}, n, product);
        },
        nothing);
}

// A trend the seasonal models are built around, when there is one, and the
// sections of those models.
struct TTrendModels {
    const TDataSerie* trend;
    TTrendSections sections;
};

// The additive and multiplicative model around each trend, in that order,
// built side by side; their messages follow in the same order.
std::vector<std::shared_ptr<TSeasonal>> BuildTrendModels(TTimeSerie& root,
                                                         const std::vector<TTrendModels>& trends) {
    const TDataSerie& original = *root.OriginalSerie();
    // Entry 2t is the additive model of trend t and entry 2t + 1 the multiplicative one.
    std::vector<std::shared_ptr<TSeasonal>> built(2 * trends.size());
    // Each task writes to its own sink, so the parallel tasks never share one.
    std::vector<TRecordingMessageSink> messages(built.size());
    RunTasks(static_cast<int>(built.size()), [&](int i) {
        const auto b = static_cast<size_t>(i);
        const TDataSerie* trend = trends[b / 2].trend;
        const int type = b % 2 == 0 ? TSeasonal::kAdditive : TSeasonal::kMultiplicative;
        // A missing trend leaves a null model, whose seasonal charts then show kCalcProblem.
        if (trend) built[b] = BuildTrendSeasonal(root, original, *trend, type, &messages[b]);
    });
    // The recorded messages are shown in task order, so their order does not depend on how the
    // tasks were scheduled.
    for (const TRecordingMessageSink& recorded : messages) recorded.ShowNoticesOn(root.Messages());
    return built;
}

// The trends of the stage: the linear and quadratic regressions, and the
// moving average of the season's length when there is one of it.
std::vector<TTrendModels> Trends(const TTimeSerie& root) {
    std::vector<TTrendModels> trends = {
        {FindTrend(root, SerieKind::PolynomialRegression, 1), kLinearSections},
        {FindTrend(root, SerieKind::PolynomialRegression, 2), kQuadraticSections}};
    // Only periods 3, 4 and 12 add a moving-average trend: the simple one for 3, the centred one
    // for 4 and 12.
    switch (root.SeasonPeriod()) {
        case 3:
            trends.push_back({FindTrend(root, SerieKind::Sma, 3), kMovingAverage3Sections});
            break;
        case 4:
            trends.push_back({FindTrend(root, SerieKind::Cma, 4), kMovingAverage4Sections});
            break;
        case 12:
            trends.push_back({FindTrend(root, SerieKind::Cma, 12), kMovingAverage12Sections});
            break;
        default:
            break;
    }
    return trends;
}

}  // namespace

void AddSeasonalCharts(TTimeSerie& root, const std::shared_ptr<TSeasonal>& seasonal, int code) {
    // The fills are run before returning, while root and the new children still exist.
    TChartFills fills;
    AddSeasonalCharts(fills, root, seasonal, code);
    fills.Run();
}

void AddDecompositionCharts(TTimeSerie& root, const std::shared_ptr<TSeasonal>& seasonal,
                            int code) {
    TChartFills fills;
    AddDecompositionCharts(fills, root, seasonal, code);
    fills.Run();
}

void CalcSeasonalAdjustment(TTimeSerie& root) {
    if (!root.IsSeasonal || root.IsEmpty()) return;
    // The sections are cleared before the original data is checked, so without original data the
    // old charts are removed and none are added.
    for (int code : kSections) root.DeleteSectionChildren(code);
    const TDataSerie* original = root.OriginalSerie();
    if (!original) return;
    // A period of 0 skips the cycle check.
    if (root.SeasonPeriod() > 0 && !root.HasSeasonalCycles()) {
        root.Messages().ShowInformation(SeasonalCyclesMessage(root.SeasonPeriod()));
        return;
    }

    TChartFills fills;
    // A null constant model still gets its first four charts, each showing kCalcProblem.
    AddSeasonalCharts(fills, root, BuildConstantSeasonal(root, *original),
                      Section::SeasonalConstant);
    const std::vector<TTrendModels> trends = Trends(root);
    const auto built = BuildTrendModels(root, trends);
    for (size_t t = 0; t < trends.size(); ++t) {
        const TTrendSections& sections = trends[t].sections;
        AddSeasonalCharts(fills, root, built[2 * t], sections.additiveSeasonal);
        AddDecompositionCharts(fills, root, built[2 * t], sections.additiveDecomposition);
        AddSeasonalCharts(fills, root, built[2 * t + 1], sections.multiplicativeSeasonal);
        AddDecompositionCharts(fills, root, built[2 * t + 1], sections.multiplicativeDecomposition);
    }
    // A single Run fills every queued chart after all the children have been created.
    fills.Run();
}

}  // namespace qv
