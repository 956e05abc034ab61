/*
 * Adds a residual chart under the root that shares the X values, labels and weights of another
 * serie and holds the model's residuals.
 */
#include "series/model_residuals.h"

#include "series/model.h"
#include "series/stage_child.h"

namespace qv {

TTimeSerie* MakeResidualChild(const TModel& model, const TTimeSerie& timeSerie, TTimeSerie& root) {
    const int n = timeSerie.XValues->Count();
    // One residual is required for each X value; an empty serie makes no child.
    if (n == 0 || model.Residuals.Count() != n) return nullptr;
    TTimeSerie& child = root.AddChild();
    child.XValues.ShareFrom(timeSerie.XValues);
    child.XLabels.ShareFrom(timeSerie.XLabels);
    child.Weights.ShareFrom(timeSerie.Weights);
    AddKindSerie(child, SerieKind::Residuals).Values = model.Residuals;
    if (!child.HasKind(SerieKind::Constant)) root.AddConstantLine(child, 0);
    return &child;
}

}  // namespace qv
