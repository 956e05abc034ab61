#include "stat/descriptive_sums.h"

#include <cmath>

#include "stat/variable.h"

namespace qv {

double TDescriptiveSums::Variance() const {
    return notNull == 0 ? 0.0 : squaredDeviations / notNull;
}

double TDescriptiveSums::UnbiasedVariance() const {
    return notNull < 2 ? 0.0 : squaredDeviations / (notNull - 1);
}

double TDescriptiveSums::StdDev() const {
    return std::sqrt(Variance());
}

double TDescriptiveSums::UnbiasedStdDev() const {
    return std::sqrt(UnbiasedVariance());
}

TDescriptiveSums DescriptiveSums(const TVariable& v) {
    TDescriptiveSums s;
    s.notNull = v.GetNotNullCount();
    bool first = true;
    double min = 0, max = 0;
    v.ForEachNumber([&](double x) {
        ++s.numbers;
        if (x != 0) ++s.notZero;
        if (x > 0) ++s.positive;
        if (x < 0) ++s.negative;
        s.sum += x;
        // The first number stays the minimum (maximum) until a smaller (larger) one.
        if (first || x < min) min = x;
        if (first || x > max) max = x;
        first = false;
    });
    if (!first) {
        s.min = min;
        s.max = max;
    }
    s.mean = s.notNull == 0 ? 0 : s.sum / s.notNull;

    const double mean = s.mean;
    v.ForEachNumber([&](double x) {
        const double d = x - mean;
        s.squaredDeviations += d * d;
        s.absDeviations += std::fabs(d);
        s.cubedDeviations += d * d * d;
    });
    const double sigma = s.StdDev();
    if (sigma != 0)
        v.ForEachNumber([&](double x) {
            const double z = (x - mean) / sigma, z2 = z * z;
            s.fourthStandardized += z2 * z2;
        });
    return s;
}

}  // namespace qv
