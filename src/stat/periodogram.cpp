#include "stat/periodogram.h"

#include <cmath>

namespace qv {

std::vector<double> Periodogram(const std::vector<double>& x) {
    const size_t n = x.size();
    if (n < 2) return {};
    double mean = 0;  // taken out so that the sums stay small
    for (double v : x) mean += v;
    mean /= double(n);
    std::vector<double> out;
    for (size_t k = 1; k <= n / 2; ++k) {
        double re = 0, im = 0;
        for (size_t t = 0; t < n; ++t) {
            // k·t mod n keeps the angle exact for long series.
            const double angle = 2 * M_PI * double((k * t) % n) / double(n);
            re += (x[t] - mean) * std::cos(angle);
            im -= (x[t] - mean) * std::sin(angle);
        }
        out.push_back((re * re + im * im) / double(n));
    }
    return out;
}

}  // namespace qv
