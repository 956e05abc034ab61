#include "stat/descriptive_sums.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "stat/order_statistics.h"
#include "stat/variable.h"

namespace qv {
namespace {

// Bit for bit: the sums must be those of the separate passes, not merely close.
void ExpectSame(double actual, double expected, const char* what) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << what << ": " << actual << " against " << expected;
}

// The moments as the separate passes over the numbers give them.
struct TMoments {
    double absDeviations = 0, cubed = 0, fourth = 0;
};

TMoments SeparateMoments(const TVariable& v) {
    TMoments m;
    const double mean = v.GetMean(), sigma = v.GetStdDev();
    for (int i = 0; i < v.Count(); ++i) {
        if (!v.IsNumberAt(i)) continue;
        const double d = v.GetNumber(i) - mean;
        m.absDeviations += std::fabs(d);
        m.cubed += d * d * d;
        if (sigma != 0) {
            const double z = d / sigma;
            m.fourth += (z * z) * (z * z);
        }
    }
    return m;
}

// Σ (y[i-1] + y[i])·m[i] / 2 and Σ m[i] over the pairs where both values and the weight are
// numbers, as a pass of its own gives them.
std::pair<double, double> SeparateChronological(const TVariable& y, const TVariable& m) {
    double sum = 0, weight = 0;
    for (int i = 1; i < y.Count() && i < m.Count(); ++i) {
        if (!y.IsNumberAt(i - 1) || !y.IsNumberAt(i) || !m.IsNumberAt(i)) continue;
        sum += (y.GetNumber(i - 1) + y.GetNumber(i)) * m.GetNumber(i) / 2;
        weight += m.GetNumber(i);
    }
    return {sum, weight};
}

// A variable of numbers, with NAN standing for a null, and a text at `textAt` (−1: none).
TVariable Make(const std::vector<double>& values, int textAt = -1) {
    TVariable v;
    for (double x : values) v.Add(std::isnan(x) ? kNull : Value(x));
    if (textAt >= 0) v.SetValue(textAt, Value::Text("n/a"));
    return v;
}

TEST(DescriptiveSums, EqualTheSeparateFunctions) {
    std::vector<double> noisy;
    for (int i = 0; i < 500; ++i) noisy.push_back(std::sin(i * 0.7) * 1e3 / (i + 1) + i * 0.013);
    const struct {
        const char* what;
        TVariable v;
    } cases[] = {
        {"none", TVariable()},
        {"only nulls", Make({NAN, NAN})},
        {"one value", Make({-2.5})},
        {"equal values", Make({7, 7, 7})},
        {"zeros and negatives", Make({0, -3.25, 4, 0, -0.0, 11.5, -1e-3})},
        {"nulls between", Make({NAN, 1.1, 2.2, NAN, 3.3, -4.4, NAN})},
        {"a text", Make({1, 2, 3, -4}, 2)},
        {"a window", Make(noisy).Window(37, 301)},
        {"long, rounding", Make(noisy)},
    };
    // Weights with a null, one fewer than the long cases' items.
    std::vector<double> weights;
    for (int i = 0; i < 499; ++i) weights.push_back(i == 5 ? NAN : 0.5 + (i % 7) * 0.37);
    const TVariable m = Make(weights);
    for (const auto& c : cases) {
        const TVariable& v = c.v;
        const TDescriptiveSums s = DescriptiveSums(v, &m);
        EXPECT_EQ(s.notNull, v.GetNotNullCount()) << c.what;
        EXPECT_EQ(s.notZero, v.GetNotNullNotZeroCount()) << c.what;
        if (!s.HasText()) {
            EXPECT_EQ(s.positive, v.GetPositiveCount()) << c.what;
            EXPECT_EQ(s.negative, v.GetNegativeCount()) << c.what;
        } else {
            EXPECT_EQ(s.numbers, s.notNull - 1) << c.what;
        }
        ExpectSame(s.sum, v.GetSum(), c.what);
        ExpectSame(s.mean, v.GetMean(), c.what);
        const Value min = v.GetMin(), max = v.GetMax();
        ASSERT_EQ(s.min.has_value(), min.IsNumber()) << c.what;
        if (s.min) {
            ExpectSame(*s.min, min.AsNumber(), c.what);
            ExpectSame(*s.max, max.AsNumber(), c.what);
        }
        ExpectSame(s.Variance(), v.GetVariance(), c.what);
        ExpectSame(s.UnbiasedVariance(), v.GetUnbiasedVariance(), c.what);
        ExpectSame(s.StdDev(), v.GetStdDev(), c.what);
        ExpectSame(s.UnbiasedStdDev(), v.GetUnbiasedStdDev(), c.what);
        const TMoments moments = SeparateMoments(v);
        ExpectSame(s.absDeviations, moments.absDeviations, c.what);
        ExpectSame(s.cubedDeviations, moments.cubed, c.what);
        ExpectSame(s.fourthStandardized, moments.fourth, c.what);
        const auto [chronologicalSum, chronologicalWeight] = SeparateChronological(v, m);
        ExpectSame(s.chronologicalSum, chronologicalSum, c.what);
        ExpectSame(s.chronologicalWeight, chronologicalWeight, c.what);
    }
}

// The ranks' values come from the sums' own passes when buckets serve, and
// from a selection apart otherwise: either way SelectRanks's to the bit
// (which zero of two signs, or where a NaN, is the selection's choice), and
// the moments those of the separate passes.
TEST(DescriptiveSums, RankValuesAreTheSelections) {
    std::vector<double> rising;
    for (int i = 0; i < 3000; ++i) rising.push_back(100 + 0.05 * i + 10 * std::sin(i * 0.52));
    std::vector<double> gaps = rising, nan = rising, infinite = rising, signs = rising;
    for (size_t i = 0; i < gaps.size(); i += 11) gaps[i] = NAN;
    nan[700] = std::numeric_limits<double>::quiet_NaN();
    infinite[5] = INFINITY;
    for (size_t i = 0; i < signs.size(); ++i) signs[i] = i % 2 ? 0.0 : -0.0;
    std::vector<double> zeros = signs;
    signs[7] = 1;
    const struct {
        const char* what;
        TVariable v;
    } cases[] = {
        {"short", Make({5, 1, NAN, 3, 2})},
        {"long", Make(rising)},
        {"long with nulls", Make(gaps)},
        {"a window", Make(rising).Window(100, 2500)},
        {"equal values", Make(std::vector<double>(2000, 3.5))},
        {"zeros of both signs", Make(signs)},
        {"only zeros, of both signs", Make(zeros)},
        {"only negative zeros", Make(std::vector<double>(1500, -0.0))},
        {"an infinity", Make(infinite)},
        {"a NaN", Make(nan)},
    };
    const TRanksOf ranksOf = [](int p) {
        return std::vector<int>{p / 2, 0, p - 1, p / 4, p / 4 - 1, 3 * p / 4};
    };
    for (const auto& c : cases) {
        const TDescriptiveSums s = DescriptiveSums(c.v, nullptr, ranksOf);
        const std::vector<int> ranks = ranksOf(s.numbers);
        const std::vector<double> selected = SelectRanks(c.v, ranks, *s.min, *s.max);
        std::vector<double> sorted;
        c.v.ForEachNumber([&](double x) { sorted.push_back(x); });
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(s.rankValues.size(), ranks.size()) << c.what;
        for (size_t r = 0; r < ranks.size(); ++r) {
            ExpectSame(s.rankValues[r], selected[r], c.what);
            if (!std::isnan(s.sum)) {
                EXPECT_EQ(s.rankValues[r], sorted[size_t(ranks[r])]) << c.what;
            }
        }
        const TMoments moments = SeparateMoments(c.v);
        ExpectSame(s.Variance(), c.v.GetVariance(), c.what);
        ExpectSame(s.absDeviations, moments.absDeviations, c.what);
        ExpectSame(s.fourthStandardized, moments.fourth, c.what);
    }
}
}  // namespace
}  // namespace qv
