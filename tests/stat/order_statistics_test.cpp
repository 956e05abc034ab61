/*
 * Checks that SelectRanks, given a variable, a list of ranks and the variable's minimum and
 * maximum, returns for each rank the value that std::sort puts at that position among the non-NaN
 * numbers. The samples are a short list with a NaN, a single value, long series with and without
 * gaps, a huge outlier, few repeated values, all-equal values, negative values with a zero, and
 * zeros of both signs. A rank at or past the count of non-NaN numbers must throw EListIndexError.
 */
#include "stat/order_statistics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "stat/variable.h"
#include "support/variable_of.h"

namespace qv {
namespace {

// n values of a rising serie with a season and deterministic noise (an
// integer generator, so that the test does not hang on a library's random numbers).
std::vector<double> Serie(int n) {
    // A linear congruential generator makes the noise repeat exactly from run to run. With a
    // 32-bit unsigned, state >> 8 has 24 bits, so the noise lies in [−0.5, 0.5).
    std::vector<double> y;
    unsigned state = 12345;
    for (int i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        const double noise = static_cast<double>(state >> 8) / (1 << 24) - 0.5;
        y.push_back(100 + 0.05 * i + 10 * std::sin(i * 0.5236) + 3 * noise);
    }
    return y;
}

// Every rank of interest of the sorted numbers: the ends, the middle and quarters, and
// their neighbours.
std::vector<int> Ranks(int count) {
    std::vector<int> ranks;
    // The ranks may be repeated and unordered, and ranks out of range are dropped. For count 1,
    // every rank that is kept is 0.
    for (const int k : {count / 2 - 1, count / 2, 0, count - 1, count / 4, count / 4 - 1,
                        3 * count / 4, 3 * count / 4 + 1, count / 3, count / 2})
        if (k >= 0 && k < count) ranks.push_back(k);
    return ranks;
}

TEST(OrderStatistics, TheValuesOfASort) {
    std::vector<double> gaps = Serie(3000), outlier = Serie(2000), steps, signs = Serie(1500);
    for (size_t i = 0; i < gaps.size(); i += 7) gaps[i] = NAN;
    // A single 1e12 stretches the span from minimum to maximum far beyond the other values.
    outlier[1234] = 1e12;  // nearly all numbers in the first bucket
    // Only the five values −2 to 2 occur, each many times.
    for (int i = 0; i < 4000; ++i) steps.push_back((i * 7919) % 5 - 2.0);  // few values, often
    for (size_t i = 0; i < signs.size(); i += 3) signs[i] = -signs[i];
    signs[10] = 0.0;
    const struct {
        const char* what;
        std::vector<double> values;
    } cases[] = {
        {"short", {5, 1, 3, 2, NAN, 4}},
        {"one", {42}},
        {"long", Serie(5000)},
        {"long with nulls", gaps},
        {"an outlier", outlier},
        {"repeated values", steps},
        {"equal values", std::vector<double>(2000, 3.5)},
        {"negative values and a zero", signs},
    };
    for (const auto& c : cases) {
        const TVariable v = VariableOf(c.values);
        std::vector<double> sorted;
        // The expected answer drops the NaNs before sorting, as SelectRanks must skip them.
        for (double x : c.values)
            if (!std::isnan(x)) sorted.push_back(x);
        std::sort(sorted.begin(), sorted.end());
        const std::vector<int> ranks = Ranks(static_cast<int>(sorted.size()));
        const std::vector<double> got =
            SelectRanks(v, ranks, v.GetMin().AsNumber(), v.GetMax().AsNumber());
        ASSERT_EQ(got.size(), ranks.size()) << c.what;
        for (size_t r = 0; r < ranks.size(); ++r)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got[r]),
                      std::bit_cast<std::uint64_t>(sorted[static_cast<size_t>(ranks[r])]))
                << c.what << ", rank " << ranks[r];
    }
}

TEST(OrderStatistics, ZerosOfBothSigns) {
    std::vector<double> values = Serie(2000);
    // Every other value becomes 0.0 or −0.0. These compare equal, and std::sort may order them
    // either way, so this test compares with == instead of bits.
    for (size_t i = 0; i < values.size(); i += 2) values[i] = i % 4 == 0 ? 0.0 : -0.0;
    const TVariable v = VariableOf(values);
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::vector<int> ranks = Ranks(2000);
    const std::vector<double> got =
        SelectRanks(v, ranks, v.GetMin().AsNumber(), v.GetMax().AsNumber());
    for (size_t r = 0; r < ranks.size(); ++r)
        EXPECT_EQ(got[r], sorted[static_cast<size_t>(ranks[r])]) << "rank " << ranks[r];
}

TEST(OrderStatistics, RankBeyondTheNumbers) {
    for (const int n : {10, 2000}) {
        std::vector<double> values = Serie(n);
        // One NaN leaves n − 1 numbers, so rank n − 1 is one past the last and must throw.
        values[3] = NAN;
        const TVariable v = VariableOf(values);
        const int ranks[] = {0, n - 1};
        EXPECT_THROW(SelectRanks(v, ranks, v.GetMin().AsNumber(), v.GetMax().AsNumber()),
                     EListIndexError)
            << n;
    }
}

}  // namespace
}  // namespace qv
