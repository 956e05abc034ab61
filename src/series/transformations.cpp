#include "series/transformations.h"

#include <cmath>

#include "series/stage_child.h"

namespace qv {
namespace {

// A transformation chart: when `allowed`, f applied to every present value
// (null stays null; a result that is not finite gives null).
template <class F>
void AddTransformation(TTimeSerie& root, int order, int kind, const std::string& formula,
                       const TVariable& y, bool allowed, F f) {
    TTimeSerie& child = AddAxisChild(root, Section::Transformations, order);
    TDataSerie& serie = AddKindSerie(child, kind, formula);
    CompleteChild(child, kCalcProblem, [&] {
        if (!allowed) return false;
        TVariable& values = serie.Values;
        values.Reserve(y.Count());
        for (int i = 0; i < y.Count(); ++i)
            values.Add(y.IsNumberAt(i) ? FiniteOrNull(f(y.Numbers()[static_cast<size_t>(i)]))
                                       : kNull);
        return true;
    });
}

}  // namespace

void CalcTransformations(TTimeSerie& root) {
    const TDataSerie* original = root.OriginalSerie();
    if (root.IsEmpty() || !original) return;
    const TVariable& y = original->Values;

    const bool positive = y.GetNegativeCount() == 0 && y.GetZeroCount() == 0;
    AddTransformation(root, 100, SerieKind::Ln, "ln(y)", y, positive,
                      [](double v) { return std::log(v); });

    AddTransformation(root, 200, SerieKind::SquareRoot, "square_root(y)", y,
                      y.GetNegativeCount() == 0, [](double v) { return std::sqrt(v); });

    const double mean = y.GetMean(), sigma = y.GetStdDev();
    AddTransformation(root, 300, SerieKind::Standardization, "(y - avg(y)) / std(y)", y,
                      sigma != 0 && std::isfinite(sigma),
                      [=](double v) { return (v - mean) / sigma; });

    const Value min = y.GetMin(), max = y.GetMax();
    const double range = min.IsNumber() ? max.AsNumber() - min.AsNumber() : 0;
    AddTransformation(
        root, 400, SerieKind::Normalization, "(y - min(y)) / ( max(y) - min(y))", y,
        range != 0 && std::isfinite(range),
        [lo = min.IsNumber() ? min.AsNumber() : 0, range](double v) { return (v - lo) / range; });
}

}  // namespace qv
