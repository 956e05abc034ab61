#include "stat/autocovariance.h"

#include <algorithm>

namespace qv {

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
    // Four lags in one pass: their sums are independent, so the additions
    // need not wait on each other; each still adds its products in order.
    for (; k + 3 <= last; k += 4) {
        double c[4] = {0, 0, 0, 0};
        for (size_t j = 0; j < 3; ++j)  // the first lags' terms before the last lag's start
            for (size_t t = k + j; t < k + 3; ++t) c[j] += d[t] * d[t - k - j];
        for (size_t t = k + 3; t < n; ++t) {
            c[0] += d[t] * d[t - k];
            c[1] += d[t] * d[t - k - 1];
            c[2] += d[t] * d[t - k - 2];
            c[3] += d[t] * d[t - k - 3];
        }
        for (size_t j = 0; j < 4; ++j) r[k + j - 1] = c[j] / c0;
    }
    for (; k <= last; ++k) {
        double ck = 0;
        for (size_t t = k; t < n; ++t) ck += d[t] * d[t - k];
        r[k - 1] = ck / c0;
    }
    return r;
}

}  // namespace qv
