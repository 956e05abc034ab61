#include "stat/lag_sums.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Σdx², Σdy², Σdx·dy of lag k as two running sums each (even j, odd j),
// added at the end: the order every lag's sums must keep.
TLagSums Reference(const std::vector<double>& z, int k, double mx, double my) {
    double xx[2] = {0, 0}, yy[2] = {0, 0}, xy[2] = {0, 0};
    for (size_t j = 0; j + size_t(k) < z.size(); ++j) {
        const double dx = z[j] - mx, dy = z[j + size_t(k)] - my;
        xx[j % 2] += dx * dx;
        yy[j % 2] += dy * dy;
        xy[j % 2] += dx * dy;
    }
    return {xx[0] + xx[1], yy[0] + yy[1], xy[0] + xy[1]};
}

// Values of mixed sizes and signs, so that a change in the order of any sum shows.
std::vector<double> Values(int m) {
    std::vector<double> z(size_t(m), 0.0);
    for (int j = 0; j < m; ++j)
        z[size_t(j)] = std::sin(0.7 * j) * std::exp(0.05 * (j % 13)) + 1e-3 * j;
    return z;
}

// Every lag of a pass shared with others has the sums of its own pass, bit
// for bit: an even or odd number of lags, even or odd counts of values, and
// lags whose pairs end before the others' (down to one pair).
TEST(LagSums, SharedPassesKeepEachLagsSums) {
    const struct {
        int m, firstLag, count;
    } cases[] = {
        {2, 1, 1},   {5, 1, 4},   {6, 1, 5},  {7, 2, 5},
        {40, 1, 39}, {41, 1, 40}, {41, 3, 7}, {1001, 1, 40},
    };
    for (const auto& c : cases) {
        const std::vector<double> z = Values(c.m);
        std::vector<double> mx, my;
        for (int i = 0; i < c.count; ++i) {
            mx.push_back(0.01 * i - 0.1);  // any centre: the sums take it as given
            my.push_back(0.2 - 0.03 * i);
        }
        std::vector<TLagSums> shared(size_t(c.count));
        LagSums(z.data(), c.m, c.firstLag, c.count, mx.data(), my.data(), shared.data());
        for (int i = 0; i < c.count; ++i) {
            const int k = c.firstLag + i;
            const TLagSums alone = OneLagSums(z.data(), c.m, k, mx[size_t(i)], my[size_t(i)]);
            const TLagSums expected = Reference(z, k, mx[size_t(i)], my[size_t(i)]);
            const TLagSums& s = shared[size_t(i)];
            EXPECT_EQ(s.xx, expected.xx) << c.m << " lag " << k;
            EXPECT_EQ(s.yy, expected.yy) << c.m << " lag " << k;
            EXPECT_EQ(s.xy, expected.xy) << c.m << " lag " << k;
            EXPECT_EQ(alone.xx, expected.xx) << c.m << " lag " << k;
            EXPECT_EQ(alone.yy, expected.yy) << c.m << " lag " << k;
            EXPECT_EQ(alone.xy, expected.xy) << c.m << " lag " << k;
        }
    }
}

}  // namespace
}  // namespace qv
