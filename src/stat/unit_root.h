#pragma once

// How many differences a serie needs: the KPSS level-stationarity test for
// ordinary differences, the strength of the seasonal component of a classical
// decomposition for seasonal differences.

#include <vector>

namespace qv {

// KPSS statistic for level stationarity with `lags` Bartlett-weighted
// autocovariances in the long-run variance.
double KpssStatistic(const std::vector<double>& y, int lags);

// The lag of the long-run variance used below: ⌊3·√n / 13⌋.
int KpssShortLag(int n);

// Differences (0 … maxD) until the KPSS test no longer rejects level
// stationarity at 5 % (statistic above 0.463) or the serie is constant.
int DifferencesByKpss(const std::vector<double>& y, int maxD = 2);

// max(0, min(1, 1 − var(remainder) / var(remainder + seasonal))) of the
// additive classical decomposition; 0 when it cannot be computed.
double SeasonalStrength(const std::vector<double>& y, int period);

// 1 when the seasonal strength exceeds 0.64 (and the seasonally differenced
// serie is not empty), otherwise 0.
int SeasonalDifferencesByStrength(const std::vector<double>& y, int period);

}  // namespace qv
