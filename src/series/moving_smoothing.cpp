/*
 * Plans every moving-average and median chart of a stage, then fills them in parallel.
 * TMovingCharts first creates each child and its serie one after another on the root, recording
 * the child, the serie and the function that computes it. FillAll then runs one task per planned
 * chart, reading the root's original values. Both calculations keep the input's length, padding or
 * keeping the ends where no window can be centred.
 */
#include "series/moving_smoothing.h"

#include <algorithm>
#include <vector>

#include "base/number_text.h"
#include "base/task_pool.h"
#include "series/stage_child.h"

namespace qv {
namespace {

constexpr const char* kOddFormula = "Yt-m..+..+Yt+m /2m+1";
constexpr const char* kEvenFormula = "(Yt-m + 2Yt-m+1 + .. + 2Yt + .. + 2Yt+m+1 + Yt+m ) / 4m";
constexpr const char* kMedianFormula = "by median()";

using TMovingCalc = bool (*)(const TVariable&, int, TVariable&);

// The moving charts of a stage: added in their order, then filled on every core.
class TMovingCharts {
  public:
    explicit TMovingCharts(TTimeSerie& root) : fRoot(root) {}

    // A moving chart: the serie of the kind and length, named after both,
    // filled by `calc`; a copy of the original data joins it on success.
    void Add(int section, int order, int kind, int length, const std::string& name,
             const std::string& formula, TMovingCalc calc) {
        TTimeSerie& child = AddAxisChild(fRoot, section, order);
        TDataSerie& serie = AddKindSerie(child, kind, formula);
        serie.Length = length;
        serie.Name = name;
        // The child and serie pointers wait here until FillAll; every child is added before any
        // task starts, so the tasks only fill them.
        fPlanned.push_back({&child, &serie, calc});
    }

    void AddMovingAverage(int section, int order, int kind, int length) {
        Add(section, order, kind, length, SerieKindName(kind) + "(" + FormatInt(length) + ")",
            length % 2 == 1 ? kOddFormula : kEvenFormula, CalcMovingAverage);
    }

    void FillAll() {
        RunTasks(static_cast<int>(fPlanned.size()), [this](int i) {
            const TPlanned& p = fPlanned[size_t(i)];
            // A false from the function leaves the chart with the calc-problem text; the original
            // copy is added at most once per child.
            CompleteChild(*p.child, kCalcProblem, [&] {
                if (!p.calc(fRoot.OriginalSerie()->Values, p.serie->Length, p.serie->Values))
                    return false;
                if (!p.child->HasKind(SerieKind::OriginalCopy)) fRoot.AddOriginalCopy(*p.child);
                return true;
            });
        });
    }

  private:
    struct TPlanned {
        TTimeSerie* child;
        TDataSerie* serie;
        TMovingCalc calc;
    };
    TTimeSerie& fRoot;
    std::vector<TPlanned> fPlanned;
};

}  // namespace

bool CalcMovingAverage(const TVariable& y, int m, TVariable& out) {
    const int n = y.Count();
    // Refused before anything is written, so out keeps what it held.
    if (m < 1 || m >= n) return false;
    // Half-width of the window: m = 5 gives h = 2 and a window of 5 values; m = 4 also gives h =
    // 2, a window of 5 values weighted 1, 2, 2, 2, 1.
    const int h = m % 2 == 1 ? (m - 1) / 2 : m / 2;
    const std::span<const double> v = y.Numbers();
    // A null reads as 0 in both sums: its number slot holds 0.
    const auto at = [&](int i) { return y.IsNumberAt(i) ? v[static_cast<size_t>(i)] : 0.0; };
    TVariable result;
    result.Reserve(n);
    for (int g = 0; g < h; ++g) result.Add(kNull);
    for (int g = h; g <= n - 1 - h; ++g) {
        double sum = 0;
        if (m % 2 == 1) {
            for (int i = g - h; i <= g + h; ++i) sum += at(i);
            result.Add(FiniteOrNull(sum / m));
        } else {
            // Even m, for m = 4 at g = 2: (y0 + y4 + 2·(y1 + y2 + y3)) / 8, the weights summing to
            // 4h.
            sum = at(g - h) + at(g + h);
            for (int i = g - h + 1; i <= g + h - 1; ++i) sum += 2 * at(i);
            result.Add(FiniteOrNull(sum / (4.0 * h)));
        }
    }
    for (int g = n - h; g < n; ++g) result.Add(kNull);
    out = std::move(result);
    return true;
}

bool CalcMedianSmoothing(const TVariable& y, int m, TVariable& out) {
    const int n = y.Count();
    if (m < 1 || m % 2 == 0 || n < m) return false;
    const int h = (m - 1) / 2;
    TVariable result;
    result.Reserve(n);
    for (int g = 0; g < h; ++g) result.Add(y.GetValue(g));
    std::vector<double> window(static_cast<size_t>(m));
    for (int g = h; g <= n - 1 - h; ++g) {
        for (int i = 0; i < m; ++i) window[static_cast<size_t>(i)] = y.GetValueOrZero(g - h + i);
        // nth_element puts the median at index h without a full sort; it reorders the window,
        // which is refilled for each g.
        std::nth_element(window.begin(), window.begin() + h, window.end());
        result.Add(window[static_cast<size_t>(h)]);
    }
    for (int g = n - h; g < n; ++g) result.Add(y.GetValue(g));
    out = std::move(result);
    return true;
}

void CalcMovingSmoothing(TTimeSerie& root) {
    if (root.IsEmpty() || !root.OriginalSerie()) return;
    TMovingCharts charts(root);
    for (int m : {3, 5, 7, 9, 11}) charts.AddMovingAverage(Section::SimpleMa, m, SerieKind::Sma, m);
    // Length 12 is even, so this chart takes the weighted formula.
    charts.AddMovingAverage(Section::SimpleMa, 13, SerieKind::SmaVar, 12);
    for (int m : {4, 6, 8, 10, 12})
        charts.AddMovingAverage(Section::CenteredMa, m, SerieKind::Cma, m);
    charts.AddMovingAverage(Section::CenteredMa, 13, SerieKind::CmaVar, 12);
    int order = 10;
    for (int m : {3, 5, 7, 9}) {
        charts.Add(Section::MedianSmoothing, order, SerieKind::MedianSmoothing, m,
                   "Median smoothing(" + FormatInt(m) + ")", kMedianFormula, CalcMedianSmoothing);
        order += 10;
    }
    charts.FillAll();
}

}  // namespace qv
