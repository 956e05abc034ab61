/*
 * Builds the four transformation charts of a root's original data. Each AddTransformation call
 * adds its child chart and serie at once and queues the work that fills the values; Run at the end
 * executes every queued fill. The fills hold references to `numbers`, the child and its serie, so
 * Run has to happen before CalcTransformations returns. Whether a transformation may run is
 * decided up front from the original's statistics, not per value.
 */
#include "series/transformations.h"

#include <cmath>
#include <vector>

#include "series/stage_child.h"
#include "stat/plain_numbers.h"

namespace qv {
namespace {

// A transformation chart, filled by `fills`: when `allowed`, f applied to
// every value of y, the original's numbers with NaN for a null (a null stays
// null; a result that is not finite gives null).
template <class F>
void AddTransformation(TChartFills& fills, TTimeSerie& root, int order, int kind,
                       const std::string& formula, const std::vector<double>& y, bool allowed,
                       F f) {
    TTimeSerie& child = AddAxisChild(root, Section::Transformations, order);
    TDataSerie& serie = AddKindSerie(child, kind, formula);
    // The fill captures `y` by reference; it must still exist when fills.Run executes.
    fills.Add([&child, &serie, &y, allowed, f] {
        CompleteChild(child, kCalcProblem, [&] {
            if (!allowed) return false;
            std::vector<double> values(y.size());
            // A NaN from a null stays NaN through f, and FiniteOrNullVariable turns it, like ±∞,
            // into a null.
            for (size_t i = 0; i < y.size(); ++i) values[i] = f(y[i]);
            serie.Values = FiniteOrNullVariable(std::move(values));
            return true;
        });
    });
}

}  // namespace

void CalcTransformations(TTimeSerie& root) {
    const TDataSerie* original = root.OriginalSerie();
    if (root.IsEmpty() || !original) return;
    const TVariable& y = original->Values;
    const std::vector<double> numbers = NumbersNaNForNull(y);
    TChartFills fills;

    // Zeros refuse the whole chart instead of giving a null at each zero.
    const bool positive = y.GetNegativeCount() == 0 && y.GetZeroCount() == 0;
    AddTransformation(fills, root, 100, SerieKind::Ln, "ln(y)", numbers, positive,
                      [](double v) { return std::log(v); });

    // Unlike ln, zeros are allowed here since √0 = 0.
    AddTransformation(fills, root, 200, SerieKind::SquareRoot, "square_root(y)", numbers,
                      y.GetNegativeCount() == 0, [](double v) { return std::sqrt(v); });

    const double mean = y.GetMean(), sigma = y.GetStdDev();
    // A constant serie has σ = 0 and gets the problem chart rather than a division by zero.
    AddTransformation(fills, root, 300, SerieKind::Standardization, "(y - avg(y)) / std(y)",
                      numbers, sigma != 0 && std::isfinite(sigma),
                      [=](double v) { return (v - mean) / sigma; });

    const Value min = y.GetMin(), max = y.GetMax();
    // With min 2 and max 10, range is 8 and a value 6 maps to (6 − 2) / 8 = 0.5; without a numeric
    // min the range is 0, so the chart is refused.
    const double range = min.IsNumber() ? max.AsNumber() - min.AsNumber() : 0;
    AddTransformation(
        fills, root, 400, SerieKind::Normalization, "(y - min(y)) / ( max(y) - min(y))", numbers,
        range != 0 && std::isfinite(range),
        [lo = min.IsNumber() ? min.AsNumber() : 0, range](double v) { return (v - lo) / range; });
    fills.Run();
}

}  // namespace qv
