#pragma once

// The error measures every model is judged by, between observed values y and
// a model's fitted values ŷ (e_i = y_i − ŷ_i). Each yields null when y or ŷ
// holds a null, when y is empty, when the two counts differ, or when the
// result would not be a finite number. The percent errors are fractions.

#include "stat/value.h"

namespace qv {

class TVariable;

// Every measure of one pair; each null as its own operation gives it.
struct TFitMeasures {
    Value R2 = kNull, TheilU = kNull, SSE = kNull, ME = kNull, MSE = kNull, RMSE = kNull,
          MAE = kNull, MPE = kNull, MAPE = kNull, DurbinWatson = kNull;
};

class TFitMeasureCalc {
  public:
    // "R2(R-Squared)": 1 − SSE/SST; 0 when SST = 0 or the result leaves 0 … 1.
    static Value CalcR2(const TVariable& y, const TVariable& fitted);
    // "ME (Mean error)": Σ e / n.
    static Value CalcME(const TVariable& y, const TVariable& fitted);
    // "MSE (Mean squared error)": Σ e² / n.
    static Value CalcMSE(const TVariable& y, const TVariable& fitted);
    // "RMSE (Root mean squared error)": √MSE.
    static Value CalcRMSE(const TVariable& y, const TVariable& fitted);
    // "MAE (Mean absolute error)": Σ |e| / n.
    static Value CalcMAE(const TVariable& y, const TVariable& fitted);
    // "MPE (Mean percent error)": Σ e/y over y ≠ 0, divided by their number; 0 when every y is 0.
    static Value CalcMPE(const TVariable& y, const TVariable& fitted);
    // "MAPE (Mean absolute percent error)": Σ |e/y| over y ≠ 0, likewise.
    static Value CalcMAPE(const TVariable& y, const TVariable& fitted);
    // "SSE (Sum of squared errors)": Σ e².
    static Value CalcSSE(const TVariable& y, const TVariable& fitted);
    // "Theil inequality coeff.": √(SSE/n) / (√(Σy²/n) + √(Σŷ²/n)); null when the denominator is 0.
    static Value CalcTheilU(const TVariable& y, const TVariable& fitted);
    // "Durbin-Watson": Σ (e_t − e_t−1)² / SSE; null when SSE is null or 0.
    static Value CalcDurbinWatson(const TVariable& y, const TVariable& fitted);

    // All of the above at once, the residuals computed a single time.
    static TFitMeasures CalcFitMeasures(const TVariable& y, const TVariable& fitted);
};

}  // namespace qv
