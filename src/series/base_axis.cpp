#include "series/base_axis.h"

#include "series/stage_child.h"

namespace qv {
namespace {

// The mean the statistics of the original data show; computed here when they
// have not been computed yet.
Value MeanOf(const TDataSerie& original) {
    const Value stored = original.Statistics.GetStatValue(StatisticCode::Mean);
    if (stored.IsNumber() || original.Values.GetNotNullCount() == 0) return stored;
    return FiniteOrNull(original.Values.GetMean());
}

}  // namespace

void CalcBaseAxis(TTimeSerie& root) {
    const TDataSerie* original = root.OriginalSerie();
    if (root.IsEmpty() || !original) return;
    const TVariable& y = original->Values;
    const int n = y.Count();

    // Running sum of the present values; a null repeats the sum so far.
    TTimeSerie& cumulative = AddAxisChild(root, Section::Base, 20);
    CompleteChild(cumulative, kCalcProblem, [&] {
        TVariable& values = AddKindSerie(cumulative, SerieKind::Cumulative, "sum(Yt)").Values;
        values.Reserve(n);
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            if (y.IsNumberAt(i)) sum += y.Numbers()[static_cast<size_t>(i)];
            values.Add(FiniteOrNull(sum));
        }
        return true;
    });

    const Value mean = MeanOf(*original);
    TTimeSerie& deviations = AddAxisChild(root, Section::Base, 5);
    TDataSerie& deviation = AddKindSerie(deviations, SerieKind::MeanDifference, "(Yt-E)");
    CompleteChild(deviations, kCalcProblem, [&] {
        TVariable& values = deviation.Values;
        values.Reserve(n);
        for (int i = 0; i < n; ++i)
            values.Add(y.IsNumberAt(i) && mean.IsNumber()
                           ? FiniteOrNull(y.Numbers()[static_cast<size_t>(i)] - mean.AsNumber())
                           : kNull);
        if (!deviations.HasKind(SerieKind::Constant)) root.AddConstantLine(deviations, 0);
        return true;
    });

    TTimeSerie& squares = AddAxisChild(root, Section::Base, 10);
    CompleteChild(squares, kCalcProblem, [&] {
        const TVariable& d = deviation.Values;
        TVariable& values = AddKindSerie(squares, SerieKind::Variance, "(Yt-E)^2").Values;
        values.Reserve(d.Count());
        for (int i = 0; i < d.Count(); ++i) {
            const double v = d.Numbers()[static_cast<size_t>(i)];
            values.Add(d.IsNumberAt(i) ? FiniteOrNull(v * v) : kNull);
        }
        return true;
    });
}

}  // namespace qv
