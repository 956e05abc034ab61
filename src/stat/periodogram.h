#pragma once

// The raw periodogram of a serie: I(f_k) = |Σ_t x_t·e^(−2πi·k·t/n)|² / n at
// the Fourier frequencies f_k = k/n (cycles per observation), k = 1 … ⌊n/2⌋.
// No taper, no detrending, no smoothing; the mean drops out of every k ≥ 1.

#include <vector>

namespace qv {

// I(f_1) … I(f_⌊n/2⌋); empty with fewer than 2 values.
std::vector<double> Periodogram(const std::vector<double>& x);

}  // namespace qv
