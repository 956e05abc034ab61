#include "stat/autocovariance.h"

#include <algorithm>
#include <cstring>

namespace qv {
namespace {

constexpr size_t kGroup = 8;
constexpr size_t kPair = 2;  // lanes of a vector
using TPair = double __attribute__((vector_size(kPair * sizeof(double))));

}  // namespace

std::vector<double> StandardAutocorrelations(const std::vector<double>& x, int maxLag) {
    const size_t n = x.size();
    if (n < 2) return {};
    double mean = 0;
    for (double v : x) mean += v;
    mean /= static_cast<double>(n);
    std::vector<double> d(n);
    for (size_t i = 0; i < n; ++i) d[i] = x[i] - mean;
    double c0 = 0;
    for (double v : d) c0 += v * v;
    if (c0 == 0) return {};
    const size_t last = std::min(static_cast<size_t>(std::max(maxLag, 0)), n - 1);
    std::vector<double> r(last);
    size_t k = 1;
    // Eight lags in one pass, their sums side by side in vectors of two:
    // the sums are independent, so the additions need not wait on each other,
    // and each lag still adds its products in order. Lane i holds lag
    // k + 7 − i, so that d[t − k − 7 … t − k] in turn give the lanes their factors.
    for (; k + kGroup - 1 <= last; k += kGroup) {
        double c[kGroup] = {};                 // c[i]: lane i
        for (size_t i = 1; i < kGroup; ++i) {  // the lags' terms before the first lane's start
            const size_t lag = k + kGroup - 1 - i;
            for (size_t t = lag; t < k + kGroup - 1; ++t) c[i] += d[t] * d[t - lag];
        }
        TPair sums[kGroup / kPair];
        std::memcpy(sums, c, sizeof sums);
        for (size_t t = k + kGroup - 1; t < n; ++t) {
            const double* earlier = &d[t - k - (kGroup - 1)];
            for (size_t v = 0; v < kGroup / kPair; ++v) {
                TPair factors;
                std::memcpy(&factors, earlier + v * kPair, sizeof factors);
                sums[v] += d[t] * factors;
            }
        }
        for (size_t i = 0; i < kGroup; ++i)
            r[k + kGroup - 1 - i - 1] = sums[i / kPair][i % kPair] / c0;
    }
    for (; k <= last; ++k) {
        double ck = 0;
        for (size_t t = k; t < n; ++t) ck += d[t] * d[t - k];
        r[k - 1] = ck / c0;
    }
    return r;
}

}  // namespace qv
