#include "series/curves.h"

#include <utility>
#include <vector>

#include "base/task_pool.h"
#include "series/stage_child.h"
#include "stat/curve_smoothing.h"

namespace qv {
namespace {

// A curve's points, once its measures are taken, are let go and made again
// from the same data when they are read: a long serie gives curves of
// millions of points, mostly never drawn.
template <class TCurveKind>
void DeferCurve(const TTimeSerie& root, TTimeSerie& child, TDataSerie& serie) {
    const auto points = [x = *root.XValues, y = root.OriginalSerie()->Values](bool outX) {
        TCurveKind curve;
        curve.Make(x, y);
        return outX ? curve.OutX() : curve.OutY();
    };
    child.XValues.Edit().Defer([points] { return points(true); });
    serie.Values.Defer([points] { return points(false); });
}

// The curve lives only while the chart is filled. Reads the root, writes only the child.
template <class TCurveKind>
void FillCurveChild(const TTimeSerie& root, TTimeSerie& child, TDataSerie& serie) {
    const bool made = CompleteChild(child, kCalcProblem, [&] {
        TCurveKind curve;
        if (!curve.Make(*root.XValues, root.OriginalSerie()->Values)) return false;
        if (!child.HasKind(SerieKind::OriginalCopy)) {
            TDataSerie* copy = root.AddOriginalCopy(child);
            copy->DrawStyle = TDrawStyle::Points;
            root.CopyOwnAxisFromRoot(*copy);
        }
        child.XValues.Edit() = curve.OutX();
        child.Weights.Edit() = root.ConstantLine(curve.OutX().Count(), 1.0);
        serie.Values = curve.OutY();
        return true;
    });
    if (made) DeferCurve<TCurveKind>(root, child, serie);
}

struct TCurveChart {
    int section, order, kind;
    void (*fill)(const TTimeSerie&, TTimeSerie&, TDataSerie&);
};

}  // namespace

void CalcCurves(TTimeSerie& root) {
    if (root.IsEmpty() || !root.OriginalSerie()) return;
    static constexpr TCurveChart kCharts[] = {
        {Section::Interpolation, 100, SerieKind::CatmullRom, FillCurveChild<TCatmull_RomCurve>},
        {Section::Interpolation, 200, SerieKind::Ferguson, FillCurveChild<TFergusonCurve>},
        {Section::Approximation, 100, SerieKind::BSpline, FillCurveChild<TBSplineCurve>},
        {Section::Approximation, 200, SerieKind::Chaikin, FillCurveChild<TChaikinCurve>}};
    // The charts in their order first, then the curves on every core.
    std::vector<std::pair<TTimeSerie*, TDataSerie*>> charts;
    for (const TCurveChart& c : kCharts) {
        TTimeSerie& child = AddSectionChild(root, c.section, c.order);
        charts.emplace_back(&child, &AddKindSerie(child, c.kind));
    }
    RunTasks(static_cast<int>(charts.size()), [&](int i) {
        kCharts[i].fill(root, *charts[size_t(i)].first, *charts[size_t(i)].second);
    });
    // Every point weighs 1: once every curve is made, all share the longest line of ones.
    for (const auto& [child, serie] : charts)
        if (!child->CalcProblem)
            child->Weights.Edit() = root.ConstantLine(child->XValues->Count(), 1.0);
}

}  // namespace qv
