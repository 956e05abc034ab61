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

// Simple smoothing (section 6, kind 18), then Brown's smoothing (section 42, kind 65).
void CalcSimpleExpSmoothing(TTimeSerie& root);
// Double smoothing (section 15, kind 36), then Holt's smoothing (section 43, kind 67).
void CalcDoubleExpSmoothing(TTimeSerie& root);
// Holt-Winters multiplicative smoothing (section 44, kind 69); seasonal roots only.
void CalcSeasonalSmoothing(TTimeSerie& root);

}  // namespace qv
