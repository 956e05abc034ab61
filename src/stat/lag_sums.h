#pragma once

// The centred sums of the lagged pairs of one run of values, several lags in
// one pass over the values.

namespace qv {

struct TLagSums {
    double xx = 0, yy = 0, xy = 0;
};

// For each lag k = firstLag … firstLag + count − 1 (each below m), with
// dx_j = z_j − mx[i] and dy_j = z_(j+k) − my[i], j = 0 … m − k − 1, i = k − firstLag:
// out[i] = {Σdx², Σdy², Σdx·dy}. Each sum is two running sums, one of the
// even j and one of the odd j, added at the end; the additions of each lag
// come in the same order however many lags share the pass.
void LagSums(const double* z, int m, int firstLag, int count, const double* mx, const double* my,
             TLagSums* out);

// The same for one lag, one pass of its own.
TLagSums OneLagSums(const double* z, int m, int k, double mx, double my);

}  // namespace qv
