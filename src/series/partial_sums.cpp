/*
 * Makes the partial-sum bar charts of the original data, one chart per part count in the setup's
 * range, each filled from a TPartialSum.
 */
#include "series/partial_sums.h"

#include "base/number_text.h"
#include "series/stage_child.h"
#include "settings/setup.h"
#include "stat/partial_sum.h"

namespace qv {
namespace {}  // namespace

void CalcPartialSum(TTimeSerie& root, int k) {
    const TDataSerie* original = root.OriginalSerie();
    // A part count below 1 or a root without original data adds nothing, not even an empty chart.
    if (!original || k < 1) return;
    TTimeSerie& child = AddSectionChild(root, Section::PartialSums, k);
    child.XCaption = "Part";
    TDataSerie& serie = AddKindSerie(child, SerieKind::PartialSums);
    serie.PartCount = k;
    serie.DrawStyle = TDrawStyle::Bars;
    serie.Name = "Partial sum(" + FormatInt(k) + ")";
    CompleteChild(child, kCalcProblem, [&] {
        TPartialSum parts(k);
        original->Values.CopyTo(parts.Input(), true);
        // A failed calculation leaves the chart with the calc-problem text and no bars.
        if (!parts.Calc()) return false;
        TVariable& x = child.XValues.Edit();
        TVariable& weights = child.Weights.Edit();
        const TVariable& sums = parts.Sums();
        // Bounded by both k and the sums produced, so a shorter result gives fewer bars.
        for (int i = 0; i < k && i < sums.Count(); ++i) {
            x.Add(static_cast<double>(i + 1));
            weights.Add(1.0);
            serie.Values.Add(sums.GetValue(i));
        }
        return true;
    });
}

void CalcPartialSums(TTimeSerie& root) {
    if (root.IsEmpty() || !root.OriginalSerie()) return;
    // Old charts go first so a narrower range leaves none behind; From = 2 and To = 4 make charts
    // of 2, 3 and 4 parts.
    root.DeleteSectionChildren(Section::PartialSums);
    const int from = root.Setup().PartialSum_From, to = root.Setup().PartialSum_To;
    for (int k = from; k <= to; ++k) CalcPartialSum(root, k);
}

}  // namespace qv
