#pragma once

// The exponential smoothing stages: one child chart per parameter combination
// of the grids in the settings, each holding the model serie and a copy of
// the original data. The trend models keep their final level and trend (and
// Holt-Winters its last seasonal indices) for the forecast.
//
// A model fails (its chart keeps its place with "Calc problem.") when the
// original serie has fewer than 2 values or starts with a null, when a
// parameter makes the method undefined, or when the recursion gives a value
// that is not a finite number; a failed model keeps no values.

namespace qv {

class TTimeSerie;

// Simple smoothing, then Brown's smoothing, each in its own section.
void CalcSimpleExpSmoothing(TTimeSerie& root);
// Double smoothing, then Holt's smoothing, each in its own section.
void CalcDoubleExpSmoothing(TTimeSerie& root);
// Holt-Winters multiplicative smoothing; seasonal roots only.
void CalcSeasonalSmoothing(TTimeSerie& root);

}  // namespace qv
