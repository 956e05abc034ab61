#include "series/base_axis.h"

#include <limits>
#include <vector>

#include "series/stage_child.h"
#include "stat/plain_numbers.h"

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

    const Value mean = MeanOf(*original);
    TTimeSerie& cumulative = AddAxisChild(root, Section::Base, 20);
    TTimeSerie& deviations = AddAxisChild(root, Section::Base, 5);
    TDataSerie& deviation = AddKindSerie(deviations, SerieKind::MeanDifference, "(Yt-E)");
    TTimeSerie& squares = AddAxisChild(root, Section::Base, 10);
    TChartFills fills;
    // Running sum of the present values; a null repeats the sum so far.
    fills.Add([&] {
        CompleteChild(cumulative, kCalcProblem, [&] {
            TVariable& values = AddKindSerie(cumulative, SerieKind::Cumulative, "sum(Yt)").Values;
            std::vector<double> sums(static_cast<size_t>(n));
            double sum = 0;
            for (int i = 0; i < n; ++i) {
                if (y.IsNumberAt(i)) sum += y.Numbers()[static_cast<size_t>(i)];
                sums[static_cast<size_t>(i)] = sum;
            }
            values = FiniteOrNullVariable(std::move(sums));
            return true;
        });
    });
    // The deviations from the mean and their squares, as numbers with NaN for a null.
    fills.Add([&] {
        std::vector<double> d(static_cast<size_t>(n), std::numeric_limits<double>::quiet_NaN());
        CompleteChild(deviations, kCalcProblem, [&] {
            if (mean.IsNumber()) {
                d = NumbersNaNForNull(y);
                for (double& v : d) v -= mean.AsNumber();
            }
            deviation.Values = FiniteOrNullVariable(d);
            if (!deviations.HasKind(SerieKind::Constant)) root.AddConstantLine(deviations, 0);
            return true;
        });
        CompleteChild(squares, kCalcProblem, [&] {
            TVariable& values = AddKindSerie(squares, SerieKind::Variance, "(Yt-E)^2").Values;
            std::vector<double> square(d.size());
            for (size_t i = 0; i < d.size(); ++i) square[i] = d[i] * d[i];
            values = FiniteOrNullVariable(std::move(square));
            return true;
        });
    });
    fills.Run();
}

}  // namespace qv
