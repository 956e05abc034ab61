#pragma once

// The standard estimator of the autocorrelation function: autocovariances
// about the overall mean, each divided by n, over the variance likewise.
// Unlike correlations of lagged pairs, this sequence is always positive
// definite, so its partial autocorrelations exist at every lag.

#include <vector>

namespace qv {

// r_1 … r_maxLag of x (lags beyond n − 1 are left out); empty when x has
// fewer than two values or no variance.
std::vector<double> StandardAutocorrelations(const std::vector<double>& x, int maxLag);

}  // namespace qv
