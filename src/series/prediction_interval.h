#pragma once

// Prediction intervals of a chart's forecast: for every forecast point a
// lower and an upper bound at the given coverage, beside the point forecast.
//
// Each model class has its own spread of the h-step error, all from the
// normal quantile and the model's residual variance:
//  - polynomial trends: s·√(1 + x₀ᵀ(XᵀX)⁻¹x₀), the least-squares prediction
//    interval (a normal quantile in place of Student's);
//  - the other trend curves: s, their residual spread;
//  - AR: σ·√(Σ_{i<h} ψ_i²) with the ψ-weights of the autoregression;
//  - simple, Brown's, double and Holt's smoothing: the same sum over the
//    weights of their equivalent innovations form (α for the simple ones,
//    α + iαβ for Holt's, 1 − ω² + i(1 − ω)² for double smoothing with
//    discount ω) and σ from their one-step errors;
//  - Holt-Winters: those weights with relative one-step errors after the
//    first season, the bound a proportion of the forecast (an approximation
//    for multiplicative seasons).
// The anchor row gets its own value for both bounds.

namespace qv {

class TDataSerie;
class TTimeSerie;

// Fills `forecast`'s Lower, Upper and IntervalLevel (level in (0, 1)) unless the
// model's own rule already did; leaves
// them empty, the level 0, when the model gives no error variance.
void AddPredictionInterval(const TTimeSerie& root, const TTimeSerie& chart, const TDataSerie& model,
                           TDataSerie& forecast, double level);

// The same for a smoothing model from its one-step errors kept at the fit
// (OneStepSquares) alone, without its chart: no limits when it kept none.
void AddSmoothingInterval(const TDataSerie& model, TDataSerie& forecast, double level);

}  // namespace qv
