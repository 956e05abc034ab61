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
    std::vector<double> r;
    const size_t last = std::min(static_cast<size_t>(std::max(maxLag, 0)), n - 1);
    for (size_t k = 1; k <= last; ++k) {
        double ck = 0;
        for (size_t t = k; t < n; ++t) ck += d[t] * d[t - k];
        r.push_back(ck / c0);
    }
    return r;
}

}  // namespace qv
