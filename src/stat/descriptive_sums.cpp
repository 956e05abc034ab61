#include "stat/descriptive_sums.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "stat/order_statistics.h"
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

// The counts, the sum and the extremes, in one pass. The sums and counts are
// locals while the passes run, where the compiler keeps them in registers: in
// `s`, each would be stored at every step.
void CountAndSum(const TVariable& v, TDescriptiveSums& s) {
    const std::span<const double> y = v.Numbers();
    const TIsNumber isNumber{v.Kinds()};
    bool first = true;
    double min = 0, max = 0, sum = 0;
    int numbers = 0, notZero = 0, positive = 0, negative = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        if (!isNumber(i)) continue;
        const double x = y[i];
        ++numbers;
        if (x != 0) ++notZero;
        if (x > 0) ++positive;
        if (x < 0) ++negative;
        sum += x;
        // The first number stays the minimum (maximum) until a smaller (larger) one.
        if (first || x < min) min = x;
        if (first || x > max) max = x;
        first = false;
    }
    s.numbers = numbers;
    s.notZero = notZero;
    s.positive = positive;
    s.negative = negative;
    s.sum = sum;
    if (!first) {
        s.min = min;
        s.max = max;
    }
}

// Σ (y_i−1 + y_i)·m_i / 2 and Σ m_i, in a pass of their own: beside the sum,
// the compiler pairs them in one register, which lengthens every step.
void AddChronological(const TVariable& v, const TVariable& weights, TDescriptiveSums& s) {
    const std::span<const double> y = v.Numbers();
    const TIsNumber isNumber{v.Kinds()};
    const std::span<const double> m = weights.Numbers();
    const TIsNumber isWeight{weights.Kinds()};
    double sum = 0, weight = 0;
    for (size_t i = 1; i < y.size() && i < m.size(); ++i) {
        if (!isNumber(i) || !isNumber(i - 1) || !isWeight(i)) continue;
        sum += (y[i - 1] + y[i]) * m[i] / 2;
        weight += m[i];
    }
    s.chronologicalSum = sum;
    s.chronologicalWeight = weight;
}

// Σ (y − mean)², Σ |y − mean| and Σ (y − mean)³; `also` sees every number too.
template <class F>
void AddDeviations(const TVariable& v, TDescriptiveSums& s, F&& also) {
    const std::span<const double> y = v.Numbers();
    const TIsNumber isNumber{v.Kinds()};
    const double mean = s.mean;
    double squared = 0, absolute = 0, cubed = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        if (!isNumber(i)) continue;
        const double d = y[i] - mean;
        squared += d * d;
        absolute += std::fabs(d);
        cubed += d * d * d;
        also(y[i]);
    }
    s.squaredDeviations = squared;
    s.absDeviations = absolute;
    s.cubedDeviations = cubed;
}

// Σ ((y − mean) / σ)⁴; `also` sees every number too.
template <class F>
void AddFourthPowers(const TVariable& v, double sigma, TDescriptiveSums& s, F&& also) {
    const std::span<const double> y = v.Numbers();
    const TIsNumber isNumber{v.Kinds()};
    const double mean = s.mean;
    double fourth = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        if (!isNumber(i)) continue;
        const double z = (y[i] - mean) / sigma, z2 = z * z;
        fourth += z2 * z2;
        also(y[i]);
    }
    s.fourthStandardized = fourth;
}

// The moments, with the ranks' values counted and gathered in their passes
// when buckets serve (the bounds finite and no NaN: a NaN would make the sum
// one, the bounds being finite), else selected apart.
// Whether every number has the same bits as `first` (the numbers finite and
// equal): a zero may stand among zeros of the other sign, which compare equal.
bool AllTheSame(const TVariable& v, double first) {
    if (first != 0) return true;
    bool same = true;
    const bool negative = std::signbit(first);
    v.ForEachNumber([&](double x) {
        if (std::signbit(x) != negative) same = false;
    });
    return same;
}

bool RanksWithin(const std::vector<int>& ranks, int numbers) {
    return std::all_of(ranks.begin(), ranks.end(), [&](int k) { return k >= 0 && k < numbers; });
}

void AddMomentsAndRanks(const TVariable& v, const std::vector<int>& ranks, TDescriptiveSums& s) {
    const double min = s.min.value_or(0), max = s.max.value_or(0);
    // A constant serie (a line at 0, say) has its one value at every rank.
    if (!ranks.empty() && s.min && min == max && std::isfinite(s.sum) &&
        RanksWithin(ranks, s.numbers) && AllTheSame(v, min)) {
        AddDeviations(v, s, [](double) {});
        if (const double sigma = s.StdDev(); sigma != 0)
            AddFourthPowers(v, sigma, s, [](double) {});
        s.rankValues.assign(ranks.size(), min);
        return;
    }
    TBucketSelection buckets(v.Count(), min, max);
    const bool fused = !ranks.empty() && buckets.Usable() && std::isfinite(s.sum);
    const auto none = [](double) {};
    if (fused)
        AddDeviations(v, s, [&](double x) { buckets.Count(x); });
    else
        AddDeviations(v, s, none);
    if (fused) buckets.Choose(ranks);
    const double sigma = s.StdDev();
    if (sigma != 0 && fused)
        AddFourthPowers(v, sigma, s, [&](double x) { buckets.Gather(x); });
    else if (sigma != 0)
        AddFourthPowers(v, sigma, s, none);
    else if (fused)
        v.ForEachNumber([&](double x) { buckets.Gather(x); });
    if (ranks.empty()) return;
    std::optional<std::vector<double>> values = fused ? buckets.Values() : std::nullopt;
    s.rankValues = values ? std::move(*values) : SelectRanks(v, ranks, min, max);
}

}  // namespace

TDescriptiveSums DescriptiveSums(const TVariable& v, const TVariable* weights,
                                 const TRanksOf& ranksOf) {
    TDescriptiveSums s;
    s.notNull = v.GetNotNullCount();
    CountAndSum(v, s);
    if (weights) AddChronological(v, *weights, s);
    s.mean = s.notNull == 0 ? 0 : s.sum / s.notNull;
    AddMomentsAndRanks(v, ranksOf ? ranksOf(s.numbers) : std::vector<int>(), s);
    return s;
}

}  // namespace qv
