#pragma once

namespace qv {

class TModel;
class TTimeSerie;

// The part of a model's evaluation that its residual chart needs: the
// residuals observed − fitted per point (null where either is null or the
// difference is not finite), the number of points where both are present and
// the parameter count of the fitted serie's kind. The quality criteria are
// left as they are. False, with the residuals emptied, when the observed or
// the fitted serie is missing, the observed one is empty or their counts differ.
bool CalcModelResiduals(TModel& model);

// A new child of the root holding the model's residuals (a "Residuals" serie)
// on the X values, labels and weights of `timeSerie`, with a line at 0; none
// when the model has no residual for each X value of `timeSerie`. The child is
// not completed and has no section: the caller names, places and completes it.
TTimeSerie* MakeResidualChild(const TModel& model, const TTimeSerie& timeSerie, TTimeSerie& root);

}  // namespace qv
