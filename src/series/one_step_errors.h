#pragma once

// The in-sample one-step-ahead errors of a smoothing model serie: y_t minus
// what the model forecast for t from the values before t. Simple and double
// smoothing store the value smoothed through y_t, so their forecast for t is
// the stored value at t − 1; Brown's, Holt's and Holt-Winters store the
// forecast for t itself. Only pairs where both numbers exist count.
//
// With them a smoothing model has a likelihood on the same footing as the
// regressions and Box-Jenkins models: N·ln(SSE/N) + penalty, N the number of
// values.

#include <cstddef>

#include "stat/value.h"

namespace qv {

class TDataSerie;
class TVariable;

// Σ e² over the one-step errors after the start-up ones (StartUpErrorCount),
// in time order, and how many there were; `relative` takes each error over its
// forecast, leaving out those of a zero forecast. Nothing is kept per error.
struct TOneStepSquares {
    size_t errors = 0;  // every one-step error, the start-up ones included
    size_t start = 0;   // the start-up errors left out
    double sse = 0;
    int count = 0;  // the errors in sse
};
TOneStepSquares OneStepSquaredErrors(const TDataSerie& model, const TVariable& observed,
                                     bool relative);

// Both sums in one pass: the errors as they are and relative to their forecasts.
struct TOneStepSquarePair {
    TOneStepSquares absolute, relative;
    const TOneStepSquares& Of(bool isRelative) const { return isRelative ? relative : absolute; }
};
TOneStepSquarePair OneStepSquaredErrorPair(const TDataSerie& model, const TVariable& observed);

// The errors that measure how the model starts rather than the fitted model:
// Holt-Winters starts every seasonal index at 1, so its first season (at most
// half of the errors); none for the other models. The likelihood and the
// error variance are conditional on them.
size_t StartUpErrorCount(const TDataSerie& model, size_t errorCount);

// The parameters a smoothing model holds: its smoothing constants and its
// starting states (level, trend, s − 1 free seasonal indices, s the number of
// its seasonal factors); 0 for other kinds.
int SmoothingParamCount(const TDataSerie& model);

struct TInformationCriteria {
    Value AIC = kNull, AICc = kNull, BIC = kNull;
};

// N·ln(SSE/N) + 2k, its small-sample correction 2k(k + 1)/(N − k − 1), and
// N·ln(SSE/N) + k·ln N: the same forms the fitted models use.
TInformationCriteria InformationCriteria(double sse, int n, int k);

}  // namespace qv
