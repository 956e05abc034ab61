#include "series/differences.h"

#include <limits>
#include <vector>

#include "series/stage_child.h"
#include "stat/plain_numbers.h"

namespace qv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Series computed as numbers, a null carried as NaN: a result that is not
// finite (a null operand, an overflow, a division by 0) is a null.

// `leading` nulls, then s(t) − s(t−1) for t = leading … n−1.
std::vector<double> Difference(const std::vector<double>& s, int leading) {
    std::vector<double> d(s.size(), kNaN);
    for (size_t t = static_cast<size_t>(leading); t < s.size(); ++t) d[t] = s[t] - s[t - 1];
    return d;
}

// A null first, then f(y(t), y(t−1)).
template <class F>
std::vector<double> Ratio(const std::vector<double>& y, F f) {
    std::vector<double> r(y.size(), kNaN);
    for (size_t t = 1; t < y.size(); ++t) r[t] = f(y[t], y[t - 1]);
    return r;
}

// A chart of the differences section, filled later.
struct TDifferenceChart {
    TTimeSerie* child;
    TDataSerie* serie;
};

TDifferenceChart AddChart(TTimeSerie& root, int order, int kind, const std::string& formula) {
    TTimeSerie& child = AddAxisChild(root, Section::Differences, order);
    return {&child, &AddKindSerie(child, kind, formula)};
}

// Fills the chart with `values` (made only when called), or fails it with
// `fewValues` when its source has fewer than `minCount` values. Returns
// the values, empty when it failed that way.
template <class Make>
std::vector<double> Fill(const TDifferenceChart& chart, size_t sourceCount, size_t minCount,
                         const char* fewValues, Make make) {
    if (sourceCount < minCount) {
        MarkProblem(*chart.child, fewValues);
        chart.child->EndAction();
        return {};
    }
    std::vector<double> values;
    CompleteChild(*chart.child, kCalcProblem, [&] {
        values = make();
        chart.serie->Values = FiniteOrNullVariable(values);
        return true;
    });
    return values;
}

}  // namespace

void CalcDifferences(TTimeSerie& root) {
    const TDataSerie* original = root.OriginalSerie();
    if (root.IsEmpty() || !original) return;
    const std::vector<double> y = NumbersNaNForNull(original->Values);

    const TDifferenceChart charts[] = {
        AddChart(root, 1, SerieKind::FirstDifference, "Yt - Yt-1"),
        AddChart(root, 2, SerieKind::SecondDifference, "(Diff1)t - Diff1(t-1)"),
        AddChart(root, 3, SerieKind::ThirdDifference, "(Diff2)t - Diff2(t-1)"),
        AddChart(root, 4, SerieKind::GrowthRate, "Yt / Yt-1"),
        AddChart(root, 5, SerieKind::RelativeIncrement, "( Yt / Yt-1 ) - 1")};
    TChartFills fills;
    // Each difference is taken of the one before.
    fills.Add([&] {
        const auto first =
            Fill(charts[0], y.size(), 2, kFewValuesInOriginal, [&] { return Difference(y, 1); });
        const auto second = Fill(charts[1], first.size(), 3, kFewValuesInFirstDifference,
                                 [&] { return Difference(first, 2); });
        Fill(charts[2], second.size(), 3, kFewValuesInFirstDifference,
             [&] { return Difference(second, 2); });
    });
    fills.Add([&] {
        Fill(charts[3], y.size(), 2, kFewValuesInOriginal,
             [&] { return Ratio(y, [](double now, double before) { return now / before; }); });
    });
    fills.Add([&] {
        Fill(charts[4], y.size(), 2, kFewValuesInOriginal, [&] {
            return Ratio(y, [](double now, double before) { return (now / before - 1) * 100; });
        });
    });
    fills.Run();
}

}  // namespace qv
