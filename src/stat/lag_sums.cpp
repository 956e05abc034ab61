#include "stat/lag_sums.h"

#include <cstring>

namespace qv {
namespace {

// The running sums of a lag: even j in the first of each pair, odd j in the
// second. T is a double for one lag, or a vector holding several lags.
template <class T>
struct TRunningSums {
    T xx0, xx1, yy0, yy1, xy0, xy1;

    void AddPair(T dx0, T dy0, T dx1, T dy1) {
        xx0 += dx0 * dx0;
        yy0 += dy0 * dy0;
        xy0 += dx0 * dy0;
        xx1 += dx1 * dx1;
        yy1 += dy1 * dy1;
        xy1 += dx1 * dy1;
    }
};

// The pairs j … m − k − 1 of lag k (j even) added to its sums.
TLagSums Finish(TRunningSums<double> sums, const double* z, int m, int k, int j, double mx,
                double my) {
    const int pairs = m - k;
    for (; j + 2 <= pairs; j += 2)
        sums.AddPair(z[j] - mx, z[j + k] - my, z[j + 1] - mx, z[j + k + 1] - my);
    if (j < pairs) {
        const double dx = z[j] - mx, dy = z[j + k] - my;
        sums.xx0 += dx * dx;
        sums.yy0 += dy * dy;
        sums.xy0 += dx * dy;
    }
    return {sums.xx0 + sums.xx1, sums.yy0 + sums.yy1, sums.xy0 + sums.xy1};
}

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
    const TVector zero{};
    TRunningSums<TVector> sums{zero, zero, zero, zero, zero, zero};
    const int shortest = m - (k + L - 1);  // the pairs of the last lag
    int j = 0;
    for (; j + 2 <= shortest; j += 2) {
        TVector y0, y1;  // z_(j+k+i) and z_(j+1+k+i) for lag k + i
        std::memcpy(&y0, z + j + k, sizeof y0);
        std::memcpy(&y1, z + j + k + 1, sizeof y1);
        sums.AddPair(z[j] - mxs, y0 - mys, z[j + 1] - mxs, y1 - mys);
    }
    for (int i = 0; i < L; ++i) {
        const TRunningSums<double> lag{sums.xx0[i], sums.xx1[i], sums.yy0[i],
                                       sums.yy1[i], sums.xy0[i], sums.xy1[i]};
        out[i] = Finish(lag, z, m, k + i, j, mx[i], my[i]);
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
    return Finish(TRunningSums<double>{0, 0, 0, 0, 0, 0}, z, m, k, 0, mx, my);
}

}  // namespace qv
