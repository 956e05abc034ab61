#pragma once

// The dependence of a serie on its own past: for each lag k a chart of y_t
// against y_(t−k) with their sample correlation r_k, then the correlogram
// (ACF) of the r_k and the partial autocorrelations (PACF), both with their
// significance limits.

#include <vector>

namespace qv {

class TTimeSerie;
class TDataSerie;
class TVariable;

// The correlogram charts made by CalcLaggedCorrelations; each may be missing.
struct TLaggedCorrelations {
    TTimeSerie* AcfChart = nullptr;
    TDataSerie* AcfSerie = nullptr;
    TTimeSerie* PacfChart = nullptr;
    TDataSerie* PacfSerie = nullptr;
    // The lagged correlations gave no PACF, so it comes from the standard estimator.
    bool PacfFromStandardEstimator = false;
};

// The names the correlograms take from the standard estimator.
inline constexpr const char* kStandardAcfName = "ACF (standard estimator)";
inline constexpr const char* kStandardPacfName = "PACF (standard estimator)";
inline constexpr const char* kStandardEstimatorSuffix = " (standard estimator)";

// The lagged charts of the original serie (Section::Autocorrelation) and its
// ACF and PACF charts (also in Section::BoxJenkins).
void CalcAutocorrelation(TTimeSerie& root);

// For k = 1 … "LagMaxDepth": the chart of `values` against the values k
// places earlier, kept in Section::Autocorrelation unless `temporary` (a temporary chart
// would be dropped at once, so its correlation is then computed without one;
// the result is the same). Then the ACF and PACF charts of the correlations,
// as children of `root`. The limits take N = the number of present values.
// With the setting "AutocorrelationEstimator" at 1 the ACF is the standard
// estimator instead; with the lagged correlations, a PACF they cannot give
// (the sequence is not positive definite) is taken from the standard one.
TLaggedCorrelations CalcLaggedCorrelations(TTimeSerie& root, const TVariable& values,
                                           bool temporary);

struct TLagCorrelation {
    int Lag = 0;
    double R = 0;
};

// The correlations the lagged charts give, without the charts (equal to
// rounding): for each lag k = 1 … maxLag whose pairs (the present values
// y_(t−k), each with y_t, a null y_t counting as 0 as in the sample
// correlation) number more than 2 and whose correlation exists.
std::vector<TLagCorrelation> LaggedCorrelations(const TVariable& values, int maxLag);

// The standard autocorrelations of the present values for the same lags:
// k = 1 … maxLag with more than 2 pairs (k < m − 2 for m present values).
std::vector<TLagCorrelation> StandardLagCorrelations(const TVariable& values, int maxLag);

}  // namespace qv
