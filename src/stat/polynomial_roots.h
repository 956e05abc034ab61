#pragma once

// The roots of a real polynomial (Aberth–Ehrlich simultaneous iteration) and
// where they lie relative to a circle about 0.

#include <complex>
#include <optional>
#include <vector>

namespace qv {

// coefficients: constant term first. Trailing zero coefficients only lower
// the degree; a polynomial of degree 0 has no roots.
std::vector<std::complex<double>> PolynomialRoots(const std::vector<double>& coefficients);

// True when every root has modulus at most `radius`.
bool RootsWithinRadius(const std::vector<double>& coefficients, double radius);

// RootsWithinRadius without finding the roots (a Schur–Cohn reduction, far
// cheaper) when its answer is the same for every radius within a relative
// 1e-6 of `radius`; none nearer the edge or for a polynomial with a zero
// constant or leading coefficient, where only the roots tell.
std::optional<bool> CertainlyWithinRadius(const std::vector<double>& coefficients, double radius);

// True when every root has modulus above `radius` (with radius 1 the
// stationarity and invertibility condition of 1 − φ₁z − …).
bool RootsOutsideRadius(const std::vector<double>& coefficients, double radius);

}  // namespace qv
