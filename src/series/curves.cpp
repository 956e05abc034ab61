#include "series/curves.h"

#include "series/stage_child.h"
#include "stat/curve_smoothing.h"

namespace qv {
namespace {

// The curve lives only while the chart is filled: a long serie gives curves
// of millions of points.
template <class TCurveKind>
void AddCurveChild(TTimeSerie& root, int section, int order, int kind) {
    TTimeSerie& child = AddSectionChild(root, section, order);
    TDataSerie& serie = AddKindSerie(child, kind);
    CompleteChild(child, kCalcProblem, [&] {
        TCurveKind curve;
        if (!curve.Make(*root.XValues, root.OriginalSerie()->Values)) return false;
        if (!child.HasKind(SerieKind::OriginalCopy)) {
            TDataSerie* copy = root.AddOriginalCopy(child);
            copy->DrawStyle = TDrawStyle::Points;
            root.CopyOwnAxisFromRoot(*copy);
        }
        TVariable& x = child.XValues.Edit();
        x = curve.OutX();
        TVariable& weights = child.Weights.Edit();
        weights.Clear();
        weights.Reserve(x.Count());
        for (int i = 0; i < x.Count(); ++i) weights.Add(1.0);
        serie.Values = curve.OutY();
        return true;
    });
}

}  // namespace

void CalcCurves(TTimeSerie& root) {
    if (root.IsEmpty() || !root.OriginalSerie()) return;
    AddCurveChild<TCatmull_RomCurve>(root, Section::Interpolation, 100, SerieKind::CatmullRom);
    AddCurveChild<TFergusonCurve>(root, Section::Interpolation, 200, SerieKind::Ferguson);
    AddCurveChild<TBSplineCurve>(root, Section::Approximation, 100, SerieKind::BSpline);
    AddCurveChild<TChaikinCurve>(root, Section::Approximation, 200, SerieKind::Chaikin);
}

}  // namespace qv
