#pragma once

// The forecast of a model chart: the regressions and curves, AR, MA, ARMA
// and the estimated models. What it is made from is taken by value when it
// is first made, so that a forecast as long as the serie is let go and made
// again, to the bit, when it is read.

namespace qv {

class TDataSerie;
class TTimeSerie;

enum class TForecastOutcome { Built, EndsEarly, Failed };

// Whether the forecast of `model` is a model chart's (else a smoothing model's).
bool IsModelForecast(const TDataSerie& model);

// Appends to `forecast`, which holds the anchor, the points of `model`'s
// forecast over the root's forecast range and their prediction limits, and
// lets them go. Failed when a value could not be evaluated or is not a
// finite number; EndsEarly when the model's own forecast stopped before the
// end of the range.
TForecastOutcome AddModelForecast(const TTimeSerie& root, const TTimeSerie& chart,
                                  const TDataSerie& model, TDataSerie& forecast);

}  // namespace qv
