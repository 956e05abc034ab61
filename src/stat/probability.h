#pragma once

// Distribution functions for p-values, to double precision: the normal
// distribution in closed form, and the chi-square and Student t tails through
// the regularised incomplete gamma and beta functions.

namespace qv {

// P(Z > z) for a standard normal Z.
double NormalUpperTail(double z);
// The z with P(Z ≤ z) = p, 0 < p < 1 (Wichura's algorithm AS 241); ±infinity
// at 0 and 1, NaN outside.
double NormalQuantile(double p);
// P(X > x) for X chi-square with df > 0 degrees of freedom; NaN for df ≤ 0.
double ChiSquareUpperTail(double x, double df);
// The x with P(X ≤ x) = p for X chi-square with df degrees of freedom, found by
// bisection on the upper tail; NaN for df ≤ 0 or p outside [0, 1).
double ChiSquareQuantile(double p, double df);
// P(|T| > |t|) for T Student's t with df > 0 degrees of freedom; NaN for df ≤ 0.
double StudentTwoSidedTail(double t, double df);

}  // namespace qv
