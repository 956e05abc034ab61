/*
 * Computes the periodogram of the original data with the stat library's Periodogram and draws its
 * ordinates as bars in one chart of its own section.
 */
#include "series/periodogram.h"

#include "series/section_code.h"
#include "series/serie_kind.h"
#include "series/stage_child.h"
#include "stat/periodogram.h"

namespace qv {
namespace {

// The transform is direct (n²/2 terms): long series are left out.
constexpr int kMaxCount = 20000;

}  // namespace

void CalcPeriodogram(TTimeSerie& root) {
    if (root.IsEmpty()) return;
    // The section is cleared before the original data is checked, so a root without it ends with
    // no periodogram chart.
    root.DeleteSectionChildren(Section::Periodogram);
    const TDataSerie* original = root.OriginalSerie();
    if (!original) return;
    TTimeSerie& child = AddSectionChild(root, Section::Periodogram, 10);
    child.XCaption = "Harmonic k (frequency k/n)";
    child.ForceXCaption = true;
    child.YCaption = "Periodogram";
    child.ForceYCaption = true;
    TDataSerie& serie =
        AddKindSerie(child, SerieKind::Periodogram, "|sum x(t) exp(-2 pi i k t/n)|^2 / n");
    serie.DrawStyle = TDrawStyle::Bars;
    serie.Name = "Periodogram";
    const TVariable& values = original->Values;
    // Above kMaxCount values the chart keeps a problem text and is ended without being completed.
    if (values.Count() > kMaxCount) {
        MarkProblem(child, kFewValuesInOriginal);
        child.EndAction();
        return;
    }
    CompleteChild(child, kCalcProblem, [&] {
        // Any null fails the chart: the transform takes plain numbers only.
        if (values.GetNullCount() > 0) return false;
        const std::span<const double> numbers = values.Numbers();
        const std::vector<double> ordinates =
            Periodogram(std::vector<double>(numbers.begin(), numbers.end()));
        // An empty result from the transform also fails the chart.
        if (ordinates.empty()) return false;
        TVariable& x = child.XValues.Edit();
        TVariable& weights = child.Weights.Edit();
        for (size_t k = 0; k < ordinates.size(); ++k) {
            // Ordinate k of the vector is drawn at harmonic k + 1, so X starts at 1.
            x.Add(static_cast<double>(k + 1));
            weights.Add(1.0);
            // A non-finite ordinate becomes a null.
            serie.Values.Add(FiniteOrNull(ordinates[k]));
        }
        return true;
    });
}

}  // namespace qv
