#pragma once

// A serie shared by the autocorrelation and Box-Jenkins tests: 48 values of
// an AR(2) process drawn in R (arima.sim, ar = 0.6, -0.3, around 50, rounded
// to 2 decimals); see reference/smoothing_reference.R.

#include <vector>

namespace qv {

inline const std::vector<double> kAr48 = {
    50.87, 53.57, 48.93, 48.74, 49.11, 52.41, 49.14, 47.49, 50.02, 49.67, 50.52, 54.70,
    51.85, 47.62, 50.58, 53.16, 49.09, 49.47, 54.76, 53.46, 50.44, 48.04, 49.28, 49.78,
    46.24, 50.20, 49.14, 49.58, 51.16, 50.26, 47.43, 50.99, 52.02, 53.05, 51.40, 50.52,
    51.27, 48.36, 50.60, 48.28, 45.82, 47.99, 50.43, 51.46, 50.57, 47.52, 46.25, 49.48};

}  // namespace qv
