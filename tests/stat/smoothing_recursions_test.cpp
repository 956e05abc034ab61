/*
 * Checks that the lane routines, which run Holt and Holt–Winters recursions for several parameter
 * sets at once, match the single-set routines bit for bit. Each set must get the same output
 * series, final level and trend, seasonal ring and success flag. A deterministic seasonal serie,
 * with and without a zero, is smoothed with every window of consecutive sets, so each set takes
 * each lane position. A second test makes sure the sets cover both successful and failing runs.
 */
#include "stat/smoothing_recursions.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace qv {
namespace {

// This is the season length of the Holt–Winters runs and the period of the sine in the test serie.
constexpr int kPeriod = 12;

// A positive seasonal serie with a trend and some noise; `zeroAt` ≥ 0 puts a 0 there.
std::vector<double> Serie(int n, int zeroAt = -1) {
    // The serie is level 50 with slope 0.01 per step, plus a sine of amplitude 8 repeating every
    // kPeriod items, plus noise in [−0.5, 0.5). The fixed seed gives every run the same numbers.
    // The smallest value is about 50 − 8 − 0.5 = 41.5, so only zeroAt brings in a 0.
    std::vector<double> y(static_cast<size_t>(n));
    unsigned state = 7;
    for (int t = 0; t < n; ++t) {
        state = state * 1103515245u + 12345u;
        // Takes 15 bits of the state, 0 … 32767, and scales them to [0, 1) before centring.
        const double noise = static_cast<double>(state >> 16 & 0x7fff) / 32768.0 - 0.5;
        y[size_t(t)] = 50 + 0.01 * t + 8 * std::sin(2 * M_PI * (t % kPeriod) / kPeriod) + noise;
    }
    if (zeroAt >= 0) y[size_t(zeroAt)] = 0;
    return y;
}

// Compares stored bytes, so the sign of zero and NaN bits must match too, unlike with ==.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Parameter sets that fit, and ones that fail: gamma 1 learns the index 0 of
// a zero value (the next period divides by it); alpha and beta of 1.9 make
// Holt's recursion overflow.
const std::vector<TSmoothingParameters> kSets = {
    {0.1, 0.1, 0.1}, {0.5, 0.3, 0.9}, {1, 1, 1},       {0.9, 0.05, 0.5},
    {0.3, 0.7, 0.2}, {0.2, 0.2, 1},   {1.9, 1.9, 0.5}, {0, 0, 0},
};

TEST(SmoothingLanes, EachLaneGivesItsOwnRun) {
    // −1 gives the serie without a zero, and 3000 puts a zero at item 3000.
    for (const int zeroAt : {-1, 3000}) {
        const std::vector<double> y = Serie(5000, zeroAt);
        const int n = static_cast<int>(y.size());
        // Every window of up to four consecutive sets, so each set runs in every lane.
        for (size_t first = 0; first < kSets.size(); ++first)
            for (int count = 1; count <= kSmoothingLanes && first + size_t(count) <= kSets.size();
                 ++count) {
                const TSmoothingParameters* p = &kSets[first];
                // Each lane gets its own zero-filled output of n values; holt and winters start as
                // identical copies.
                const std::vector<double> empty(static_cast<size_t>(n));
                std::vector<std::vector<double>> holt(static_cast<size_t>(count), empty);
                std::vector<std::vector<double>> winters = holt;
                std::vector<double*> holtOut, wintersOut;
                for (int l = 0; l < count; ++l) {
                    holtOut.push_back(holt[size_t(l)].data());
                    wintersOut.push_back(winters[size_t(l)].data());
                }
                // These arrays are sized for the full lane count, but only the first count entries
                // are used.
                TFinalState holtState[kSmoothingLanes], wintersState[kSmoothingLanes];
                std::vector<double> ring[kSmoothingLanes];
                bool holtOk[kSmoothingLanes], wintersOk[kSmoothingLanes];
                HoltLanes(y.data(), n, p, count, holtOut.data(), holtState, holtOk);
                HoltWintersLanes(y.data(), n, kPeriod, p, count, wintersOut.data(), wintersState,
                                 ring, wintersOk);
                for (int l = 0; l < count; ++l) {
                    SCOPED_TRACE(testing::Message()
                                 << "set " << first + size_t(l) << " in lane " << l << " of "
                                 << count << ", zero at " << zeroAt);
                    std::vector<double> out = empty;
                    TFinalState state;
                    const bool ok =
                        HoltSmoothing(y.data(), n, p[l].alpha, p[l].beta, out.data(), state);
                    // The success flag must match first; outputs are compared only when the run
                    // succeeded.
                    ASSERT_EQ(holtOk[l], ok);
                    if (ok) {
                        EXPECT_TRUE(SameBits(holt[size_t(l)], out));
                        EXPECT_TRUE(SameBits(holtState[l].level, state.level));
                        EXPECT_TRUE(SameBits(holtState[l].trend, state.trend));
                    }
                    // The single run fills its own ring, which must match the lane's ring byte for
                    // byte.
                    std::vector<double> ownRing;
                    const bool wintersOwn =
                        HoltWintersSmoothing(y.data(), n, kPeriod, p[l].alpha, p[l].beta,
                                             p[l].gamma, out.data(), state, ownRing);
                    ASSERT_EQ(wintersOk[l], wintersOwn);
                    if (wintersOwn) {
                        EXPECT_TRUE(SameBits(winters[size_t(l)], out));
                        EXPECT_TRUE(SameBits(wintersState[l].level, state.level));
                        EXPECT_TRUE(SameBits(wintersState[l].trend, state.trend));
                        EXPECT_TRUE(SameBits(ring[l], ownRing));
                    }
                }
            }
    }
}

TEST(SmoothingLanes, FailuresAreThoseOfTheOwnRuns) {
    // The cases above must include both outcomes for each method.
    const std::vector<double> y = Serie(5000, 3000);
    int holtFailed = 0, wintersFailed = 0;
    for (const TSmoothingParameters& p : kSets) {
        std::vector<double> out(y.size()), ring;
        TFinalState state;
        // Each failing run adds 1. Both counts must lie strictly between 0 and the number of sets,
        // so the lane test sees both outcomes.
        holtFailed += !HoltSmoothing(y.data(), int(y.size()), p.alpha, p.beta, out.data(), state);
        wintersFailed += !HoltWintersSmoothing(y.data(), int(y.size()), kPeriod, p.alpha, p.beta,
                                               p.gamma, out.data(), state, ring);
    }
    EXPECT_GT(holtFailed, 0);
    EXPECT_LT(holtFailed, int(kSets.size()));
    EXPECT_GT(wintersFailed, 0);
    EXPECT_LT(wintersFailed, int(kSets.size()));
}

}  // namespace
}  // namespace qv
