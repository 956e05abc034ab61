#include "stat/periodogram.h"

#include <cmath>

namespace qv {

std::vector<double> Periodogram(const std::vector<double>& x) {
    const size_t n = x.size();
    if (n < 2) return {};
    double mean = 0;  // taken out so that the sums stay small
    for (double v : x) mean += v;
    mean /= double(n);
    std::vector<double> centred(n), cosines(n), sines(n);
    for (size_t t = 0; t < n; ++t) centred[t] = x[t] - mean;
    // The angles 2π·j/n, j = k·t mod n, once each: exact for long series and
    // no trigonometry inside the double loop.
    for (size_t j = 0; j < n; ++j) {
        const double angle = 2 * M_PI * double(j) / double(n);
        cosines[j] = std::cos(angle);
        sines[j] = std::sin(angle);
    }
    std::vector<double> out;
    out.reserve(n / 2);
    for (size_t k = 1; k <= n / 2; ++k) {
        double re = 0, im = 0;
        size_t j = 0;  // k·t mod n
        for (size_t t = 0; t < n; ++t) {
            re += centred[t] * cosines[j];
            im -= centred[t] * sines[j];
            j += k;
            if (j >= n) j -= n;
        }
        out.push_back((re * re + im * im) / double(n));
    }
    return out;
}

}  // namespace qv
