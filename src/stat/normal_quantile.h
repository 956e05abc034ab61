#pragma once

// The quantile of the standard normal distribution to near double precision
// (a rational start refined by Newton steps on the complementary error
// function).

namespace qv {

// NaN outside 0 < p < 1.
double NormalQuantile(double p);

}  // namespace qv
