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

#include <memory>

#include "stat/variable.h"

namespace qv {

class TDataSerie;
class TTimeSerie;
class TPolynomialLeverage;

// What the limits of a regression, AR, MA or ARMA forecast take from its
// chart's model and from the data it was fitted on, held by value: the
// limits can be made again after the chart has changed or gone.
struct TModelSpreadInputs {
    enum class TKind { None, Constant, Polynomial, BoxJenkins };
    TKind Kind = TKind::None;  // None: the model gives no error variance
    double Sigma = 0;          // the model's residual spread
    TVariable Ar, Ma;          // Box-Jenkins coefficients, constant first
    // Of a polynomial trend, whose limits widen with the leverage of each X.
    std::shared_ptr<const TPolynomialLeverage> Leverage;
};

// The inputs of the limits of the forecast of `model`, a serie of `chart`.
TModelSpreadInputs ModelSpreadInputs(const TTimeSerie& root, const TTimeSerie& chart,
                                     const TDataSerie& model);

// Fills `forecast`'s Lower, Upper and IntervalLevel (level in (0, 1)) for a
// regression, AR, MA or ARMA forecast whose points after the anchor are at
// `x`; leaves them empty, the level 0, when the model gives no error variance.
void AddModelInterval(const TModelSpreadInputs& inputs, const TVariable& x, TDataSerie& forecast,
                      double level);

// The same for a smoothing model, from the one-step errors kept at the fit
// (OneStepSquares), else from those against `original`; no limits when
// there are neither.
void AddSmoothingInterval(const TDataSerie& model, TDataSerie& forecast, double level,
                          const TVariable* original = nullptr);

}  // namespace qv
