#include "series/differences.h"

#include "series/stage_child.h"

namespace qv {
namespace {

// `leading` nulls, then source(t) − source(t−1) for t = leading … n−1 (null
// when either is null).
void FillDifference(const TVariable& source, int leading, TVariable& out) {
    const int n = source.Count();
    out.Reserve(n);
    for (int t = 0; t < leading && t < n; ++t) out.Add(kNull);
    for (int t = leading; t < n; ++t) {
        const bool present = source.IsNumberAt(t) && source.IsNumberAt(t - 1);
        out.Add(present ? FiniteOrNull(source.Numbers()[static_cast<size_t>(t)] -
                                       source.Numbers()[static_cast<size_t>(t - 1)])
                        : kNull);
    }
}

// Null first, then f(y(t), y(t−1)) where both are numbers and y(t−1) ≠ 0.
template <class F>
void FillRatio(const TVariable& y, TVariable& out, F f) {
    const int n = y.Count();
    out.Reserve(n);
    out.Add(kNull);
    for (int t = 1; t < n; ++t) {
        const double previous = y.Numbers()[static_cast<size_t>(t - 1)];
        const bool defined = y.IsNumberAt(t) && y.IsNumberAt(t - 1) && previous != 0;
        out.Add(defined ? FiniteOrNull(f(y.Numbers()[static_cast<size_t>(t)], previous)) : kNull);
    }
}

// A difference chart: fails with `fewValues` when its source has fewer than
// `minCount` values.
TDataSerie& AddDifference(TTimeSerie& root, int order, int kind, const std::string& formula,
                          const TVariable& source, int minCount, int leading,
                          const char* fewValues) {
    TTimeSerie& child = AddAxisChild(root, Section::Differences, order);
    TDataSerie& serie = AddKindSerie(child, kind, formula);
    if (source.Count() < minCount) {
        MarkProblem(child, fewValues);
        child.EndAction();
        return serie;
    }
    CompleteChild(child, kCalcProblem, [&] {
        FillDifference(source, leading, serie.Values);
        return true;
    });
    return serie;
}

template <class F>
void AddRatio(TTimeSerie& root, int order, int kind, const std::string& formula, const TVariable& y,
              F f) {
    TTimeSerie& child = AddAxisChild(root, Section::Differences, order);
    TDataSerie& serie = AddKindSerie(child, kind, formula);
    if (y.Count() < 2) {
        MarkProblem(child, kFewValuesInOriginal);
        child.EndAction();
        return;
    }
    CompleteChild(child, kCalcProblem, [&] {
        FillRatio(y, serie.Values, f);
        return true;
    });
}

}  // namespace

void CalcDifferences(TTimeSerie& root) {
    const TDataSerie* original = root.OriginalSerie();
    if (root.IsEmpty() || !original) return;
    const TVariable& y = original->Values;

    const TDataSerie& first = AddDifference(root, 1, SerieKind::FirstDifference, "Yt - Yt-1", y, 2,
                                            1, kFewValuesInOriginal);
    const TDataSerie& second =
        AddDifference(root, 2, SerieKind::SecondDifference, "(Diff1)t - Diff1(t-1)", first.Values,
                      3, 2, kFewValuesInFirstDifference);
    AddDifference(root, 3, SerieKind::ThirdDifference, "(Diff2)t - Diff2(t-1)", second.Values, 3, 2,
                  kFewValuesInFirstDifference);

    AddRatio(root, 4, SerieKind::GrowthRate, "Yt / Yt-1", y,
             [](double now, double before) { return now / before; });
    AddRatio(root, 5, SerieKind::RelativeIncrement, "( Yt / Yt-1 ) - 1", y,
             [](double now, double before) { return (now / before - 1) * 100; });
}

}  // namespace qv
