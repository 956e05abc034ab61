#pragma once

// Heuristic starting states of an exponential smoothing model: the seasonal
// states from a classical decomposition (or, under three periods of data,
// from a regression on a linear trend and one pair of harmonics), the level
// and trend from the first max(10, 2m) seasonally adjusted values.

#include <vector>

#include "stat/ets_model.h"

namespace qv {

// Level, trend (when the model has one) and the m − 1 newest seasonal states
// (the last one follows from the normalisation). Empty when y has fewer than
// 4 values with a season.
std::vector<double> EtsInitialState(const std::vector<double>& y, const TEtsForm& form);

// The full state from the free part: the last seasonal state makes the
// seasonal states sum to 0 (additive) or to m (multiplicative).
std::vector<double> CompleteEtsState(const std::vector<double>& free, const TEtsForm& form);

}  // namespace qv
