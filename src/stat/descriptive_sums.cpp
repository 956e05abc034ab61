#include "stat/descriptive_sums.h"

#include <cmath>
#include <span>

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

namespace {

// Whether an item is a number: every item of a variable that keeps no kinds.
struct TIsNumber {
    std::span<const Value::Kind> kinds;
    bool operator()(size_t i) const { return kinds.empty() || kinds[i] == Value::Kind::Number; }
};

// The counts, the sum, the extremes and the chronological sums, in one pass.
void CountAndSum(const TVariable& v, const TVariable* weights, TDescriptiveSums& s) {
    const std::span<const double> y = v.Numbers();
    const TIsNumber isNumber{v.Kinds()};
    const std::span<const double> m = weights ? weights->Numbers() : std::span<const double>();
    const TIsNumber isWeight{weights ? weights->Kinds() : std::span<const Value::Kind>()};
    bool first = true;
    double min = 0, max = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        if (!isNumber(i)) continue;
        const double x = y[i];
        ++s.numbers;
        if (x != 0) ++s.notZero;
        if (x > 0) ++s.positive;
        if (x < 0) ++s.negative;
        s.sum += x;
        // The first number stays the minimum (maximum) until a smaller (larger) one.
        if (first || x < min) min = x;
        if (first || x > max) max = x;
        first = false;
        if (i >= 1 && i < m.size() && isNumber(i - 1) && isWeight(i)) {
            s.chronologicalSum += (y[i - 1] + x) * m[i] / 2;
            s.chronologicalWeight += m[i];
        }
    }
    if (!first) {
        s.min = min;
        s.max = max;
    }
}

}  // namespace

TDescriptiveSums DescriptiveSums(const TVariable& v, const TVariable* weights) {
    TDescriptiveSums s;
    s.notNull = v.GetNotNullCount();
    CountAndSum(v, weights, s);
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
