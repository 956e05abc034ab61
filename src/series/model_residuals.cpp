#include "series/model_residuals.h"

#include "series/model.h"
#include "series/stage_child.h"

namespace qv {

bool CalcModelResiduals(TModel& model) {
    model.Residuals.Clear();
    model.PairCount = 0;
    const TDataSerie* observed = model.Observed;
    const TDataSerie* fitted = model.Fitted;
    if (!observed || !fitted || observed->Values.Count() == 0 ||
        observed->Values.Count() != fitted->Values.Count())
        return false;
    const TVariable& y = observed->Values;
    const TVariable& f = fitted->Values;
    model.Residuals.Reserve(y.Count());
    for (int i = 0; i < y.Count(); ++i) {
        const bool both = y.IsNumberAt(i) && f.IsNumberAt(i);
        if (both) ++model.PairCount;
        model.Residuals.Add(both ? FiniteOrNull(y.Numbers()[static_cast<size_t>(i)] -
                                                f.Numbers()[static_cast<size_t>(i)])
                                 : kNull);
    }
    model.ParamCount = model.CalcParamCount();
    return true;
}

TTimeSerie* MakeResidualChild(const TModel& model, const TTimeSerie& timeSerie, TTimeSerie& root) {
    const int n = timeSerie.XValues->Count();
    if (n == 0 || model.Residuals.Count() != n) return nullptr;
    TTimeSerie& child = root.AddChild();
    child.XValues.ShareFrom(timeSerie.XValues);
    child.XLabels.ShareFrom(timeSerie.XLabels);
    child.Weights.ShareFrom(timeSerie.Weights);
    AddKindSerie(child, 75).Values = model.Residuals;
    if (!child.HasKind(4)) root.AddConstantLine(child, 0);
    return &child;
}

}  // namespace qv
