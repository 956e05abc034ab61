#pragma once

// The quantile of the standard normal distribution, accurate to about 1e-15
// relative: a rational first guess refined by Halley steps on erfc.

namespace qv {

// z with P(Z ≤ z) = p; −∞ at 0, +∞ at 1, NaN outside [0, 1].
double NormalQuantile(double p);

// P(Z ≤ z).
double NormalProbability(double z);

}  // namespace qv
