#include "stat/lag_sums.h"

#include <cstring>

namespace qv {
namespace {

// The running sums of one lag: even j in the first of each pair, odd j in the second.
struct TRunningSums {
    double xx0 = 0, xx1 = 0, yy0 = 0, yy1 = 0, xy0 = 0, xy1 = 0;

    void AddPair(double dx0, double dy0, double dx1, double dy1) {
        xx0 += dx0 * dx0;
        yy0 += dy0 * dy0;
        xy0 += dx0 * dy0;
        xx1 += dx1 * dx1;
        yy1 += dy1 * dy1;
        xy1 += dx1 * dy1;
    }

    // The pairs j … m − k − 1 of lag k, j even.
    TLagSums Finish(const double* z, int m, int k, int j, double mx, double my) {
        const int pairs = m - k;
        for (; j + 2 <= pairs; j += 2)
            AddPair(z[j] - mx, z[j + k] - my, z[j + 1] - mx, z[j + k + 1] - my);
        if (j < pairs) {
            const double dx = z[j] - mx, dy = z[j + k] - my;
            xx0 += dx * dx;
            yy0 += dy * dy;
            xy0 += dx * dy;
        }
        return {xx0 + xx1, yy0 + yy1, xy0 + xy1};
    }
};

// Two lags a pass (one vector of two) ran fastest; four ran slower, their sums
// no longer fitting in the registers.
constexpr int kLagsPerPass = 2;
using TVector = double __attribute__((vector_size(kLagsPerPass * sizeof(double))));

// Lags k … k + L − 1 together while each has pairs left, then each alone.
// Each kind of sum holds the L lags as one vector: every operation runs on
// all of them at once, and each lag's result is that of the same operations
// on its own.
void LagGroup(const double* z, int m, int k, const double* mx, const double* my, TLagSums* out) {
    constexpr int L = kLagsPerPass;
    TVector mxs, mys;
    std::memcpy(&mxs, mx, sizeof mxs);
    std::memcpy(&mys, my, sizeof mys);
    const TVector zero = mxs - mxs;
    TVector xx0 = zero, xx1 = zero, yy0 = zero, yy1 = zero, xy0 = zero, xy1 = zero;
    const int shortest = m - (k + L - 1);  // the pairs of the last lag
    int j = 0;
    for (; j + 2 <= shortest; j += 2) {
        TVector y0, y1;  // z_(j+k+i) and z_(j+1+k+i) for lag k + i
        std::memcpy(&y0, z + j + k, sizeof y0);
        std::memcpy(&y1, z + j + k + 1, sizeof y1);
        const TVector dx0 = z[j] - mxs, dy0 = y0 - mys;
        const TVector dx1 = z[j + 1] - mxs, dy1 = y1 - mys;
        xx0 += dx0 * dx0;
        yy0 += dy0 * dy0;
        xy0 += dx0 * dy0;
        xx1 += dx1 * dx1;
        yy1 += dy1 * dy1;
        xy1 += dx1 * dy1;
    }
    for (int i = 0; i < L; ++i) {
        TRunningSums sums{xx0[i], xx1[i], yy0[i], yy1[i], xy0[i], xy1[i]};
        out[i] = sums.Finish(z, m, k + i, j, mx[i], my[i]);
    }
}

}  // namespace

void LagSums(const double* z, int m, int firstLag, int count, const double* mx, const double* my,
             TLagSums* out) {
    int i = 0;
    for (; i + kLagsPerPass <= count; i += kLagsPerPass)
        LagGroup(z, m, firstLag + i, mx + i, my + i, out + i);
    for (; i < count; ++i) out[i] = OneLagSums(z, m, firstLag + i, mx[i], my[i]);
}

TLagSums OneLagSums(const double* z, int m, int k, double mx, double my) {
    return TRunningSums{}.Finish(z, m, k, 0, mx, my);
}

}  // namespace qv
