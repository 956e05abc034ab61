/*
 * Draws the statistics-section charts of a root's original data. CalcOtherStatistics builds one
 * standard normal distribution and hands it to the histogram pair and the normal probability plot.
 * Both histograms come from one frequency table. FillHistogram lays the bars on the chart's own X
 * values, and AddNormalCurve adds a curve with its own X values, stretched over the bars' range.
 * FillValueHistogram reuses FillHistogram for any variable and leaves completing the child to its
 * caller.
 */
#include "series/other_statistics.h"

#include <algorithm>

#include "base/number_text.h"
#include "series/stage_child.h"
#include "stat/distribution_normal.h"
#include "stat/histogram.h"

namespace qv {
namespace {

// A histogram chart: one bar per class at the class centre, labelled with the
// class bounds; `cumulative` stacks count / N instead of the counts.
TDataSerie& FillHistogram(TTimeSerie& child, int kind, const TFrequencies& classes, bool cumulative,
                          int total) {
    TVariable& x = child.XValues.Edit();
    TVariable& labels = child.XLabels.Edit();
    TVariable& weights = child.Weights.Edit();
    TDataSerie& bars = AddKindSerie(child, kind);
    bars.DrawStyle = TDrawStyle::Bars;
    // Running share for the cumulative chart: counts 2, 3, 5 of a total of 10 give bars 0.2, 0.5,
    // 1.0.
    double running = 0;
    for (const TFrequency& item : classes.Items()) {
        const double lower = item.From.AsNumber(), upper = item.To.AsNumber();
        const double centre = lower + (upper - lower) / 2;
        x.Add(centre);
        // Each label shows the class bounds with one decimal and is keyed by the centre it stands
        // at.
        labels.AddWithKey(Value::Text(FormatFixed(lower, 1) + "-" + FormatFixed(upper, 1)), centre);
        weights.Add(1.0);
        if (cumulative) {
            running += static_cast<double>(item.Occurrences) / total;
            bars.Values.Add(running);
        } else {
            bars.Values.Add(static_cast<double>(item.Occurrences));
        }
    }
    // The bars stand at the chart's own X values.
    bars.XValues.ShareFrom(child.XValues);
    bars.Weights.ShareFrom(child.Weights);
    // Bars start from a zero axis whatever the data.
    child.YAxisMin = 0.0;
    child.ForceXCaption = true;
    child.XCaption = "Intervals";
    return bars;
}

// The standard normal curve over the bars: the table's X range stretched over
// the chart's X range; the density scaled to the three middle bars, or the
// distribution function for a cumulative chart.
void AddNormalCurve(TTimeSerie& child, const TDataSerie& bars, int kind,
                    const TDistribution_Normal& normal, bool cumulative) {
    const TVariable& v = bars.Values;
    const int k = v.Count();
    // a picks the three middle bars a − 2, a − 1, a: five bars give a = 3 and bars 1 to 3, four
    // bars give a = 2 and bars 0 to 2; fewer than three bars draw no curve.
    const int a = k % 2 == 1 ? k / 2 + 1 : k / 2;
    if (a - 2 < 0 || !v.IndexExists(a)) return;
    const std::span<const double> z = normal.Integral().X().Numbers();
    if (z.empty()) return;
    const double d = z.back() - z.front();
    // A grid of one point, or one with no width, cannot be stretched onto the chart.
    if (d == 0) return;
    // The mean of those three bars divided by 0.4 is the factor each density value is multiplied
    // by, tying the curve's height to the middle of the histogram.
    const double b = ((v.GetNumber(a - 1) + v.GetNumber(a) + v.GetNumber(a - 2)) / 3) / 0.4;
    const TVariable& x = *child.XValues;
    const double minX = x.GetMin().AsNumber();
    const double c = x.GetMax().AsNumber() - minX;

    TDataSerie& curve = AddKindSerie(child, kind);
    curve.DrawStyle = TDrawStyle::Line;
    TVariable& ownX = curve.XValues.Edit();
    TVariable& ownWeights = curve.Weights.Edit();
    const std::span<const double> density = normal.Integral().Y().Numbers();
    const std::span<const double> running = normal.Integral().Cumulative().Numbers();
    ownX.Reserve(static_cast<int>(z.size()));
    for (size_t i = 0; i < z.size(); ++i) {
        // Linear map of the grid onto the chart's X range: with a grid from −4 to 4 and X from 10
        // to 50, z = 0 lands at 10 + 4·40/8 = 30.
        ownX.Add(minX + (z[i] - z.front()) * c / d);
        ownWeights.Add(1.0);
        // The distribution function at grid point i is the running total of
        // the intervals before it.
        curve.Values.Add(cumulative ? (i == 0 ? 0.0 : running[i - 1]) : density[i] * b);
    }
}

void MakeHistograms(TTimeSerie& root, const TDataSerie& original,
                    const TDistribution_Normal& normal) {
    THistogram histogram(root.Messages());
    histogram.SetValues(&original.Values);
    // Without classes neither histogram chart is made.
    if (!histogram.Calc()) return;
    const TFrequencies& classes = histogram.Classes();
    const int total = classes.GetTotalOccurrences();

    TTimeSerie& frequencies = AddSectionChild(root, Section::Statistics, 50);
    CompleteChild(frequencies, kCalcProblem, [&] {
        const TDataSerie& bars =
            FillHistogram(frequencies, SerieKind::Histogram, classes, false, total);
        frequencies.YCaption = "Frequence";
        AddNormalCurve(frequencies, bars, SerieKind::NormalDensity, normal, false);
        return true;
    });

    TTimeSerie& sums = AddSectionChild(root, Section::Statistics, 70);
    CompleteChild(sums, kCalcProblem, [&] {
        const TDataSerie& bars =
            FillHistogram(sums, SerieKind::CumulativeHistogram, classes, true, total);
        sums.YCaption = "Sum( Frequence / N)";
        AddNormalCurve(sums, bars, SerieKind::NormalCumulative, normal, true);
        return true;
    });
}

// The values sorted along X against the standard normal quantiles of their
// plotting positions (3r − 1)/(3n + 2).
void MakeNormalProbabilityPlot(TTimeSerie& root, const TDataSerie& original,
                               const TDistribution_Normal& normal) {
    TTimeSerie& child = AddSectionChild(root, Section::Statistics, 100);
    TDataSerie& points = AddKindSerie(child, SerieKind::NpPlot);
    points.DrawStyle = TDrawStyle::Points;
    const TVariable& y = original.Values;
    const int n = y.Count();
    // Fewer than two values: the chart keeps its problem text and is ended without being
    // completed.
    if (n < 2) {
        MarkProblem(child, kFewValuesInOriginal);
        child.EndAction();
        return;
    }
    CompleteChild(child, kCalcProblem, [&] {
        TVariable& x = child.XValues.Edit();
        x.Reserve(n);
        for (int i = 0; i < n; ++i)
            x.Add(y.IsNumberAt(i) ? y.Numbers()[static_cast<size_t>(i)] : 0.0);
        root.CopyWeightsFromRoot(child);
        x.CalcRanks(true);
        points.Values.Reserve(n);
        for (int i = 0; i < n; ++i) {
            // Example: n = 4 and rank 1 give p = 2/14 ≈ 0.143.
            const double p = (3 * x.GetRank(i) - 1) / (3.0 * n + 2);
            points.Values.Add(normal.GetQuantile(p));
        }
        // The straight line is added only when the child has none yet.
        if (!child.HasKind(SerieKind::ConstantLinear)) root.AddLinearFit(child, points);
        return true;
    });
}

}  // namespace

// Makes only the bars: no normal curve, no captions beyond those FillHistogram sets, and no
// completion.
bool FillValueHistogram(TTimeSerie& child, const TVariable& values) {
    THistogram histogram(child.Messages());
    histogram.SetValues(&values);
    if (!histogram.Calc()) return false;
    FillHistogram(child, SerieKind::Histogram, histogram.Classes(), false,
                  histogram.Classes().GetTotalOccurrences());
    return true;
}

void CalcOtherStatistics(TTimeSerie& root) {
    const TDataSerie* original = root.OriginalSerie();
    if (root.IsEmpty() || !original) return;
    TDistribution_Normal standard(root.Messages());
    // One standard normal serves every chart below.
    standard.Init(0, 1);
    MakeHistograms(root, *original, standard);
    MakeNormalProbabilityPlot(root, *original, standard);
}

}  // namespace qv
