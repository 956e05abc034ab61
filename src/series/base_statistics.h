#pragma once

namespace qv {

class TTimeSerie;

// The statistic items of every data serie of the time serie, in display
// order; for the original data also its frequencies and normal distribution,
// for smoothing series their fit against the observed data, and for a model
// chart the model's criteria.
void CalcBaseStatistics(TTimeSerie& timeSerie);

}  // namespace qv
