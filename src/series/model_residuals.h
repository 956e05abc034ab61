#pragma once

namespace qv {

class TModel;
class TTimeSerie;

// A new child of the root holding the model's residuals (a "Residuals" serie)
// on the X values, labels and weights of `timeSerie`, with a line at 0; none
// when the model has no residual for each X value of `timeSerie`. The child is
// not completed and has no section: the caller names, places and completes it.
TTimeSerie* MakeResidualChild(const TModel& model, const TTimeSerie& timeSerie, TTimeSerie& root);

}  // namespace qv
