/*
 * Checks NormalQuantile against R's qnorm at seven probabilities, from 1e-10 to 1 − 1e-6, and
 * checks that NormalProbability maps each quantile back to its probability. Probabilities 0 and 1
 * must give −∞ and +∞, and anything outside [0, 1] or NaN must give NaN.
 */
#include "stat/normal_quantile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

// R's qnorm (tests/data/reference/prediction_intervals.R).
TEST(NormalQuantile, AgreesWithR) {
    const std::pair<double, double> cases[] = {
        {1e-10, -6.3613409024040557},  {0.025, -1.9599639845400538},
        {0.3, -0.52440051270804067},   {0.5, 0},
        {0.9, 1.2815515655446008},     {0.975, 1.9599639845400536},
        {1 - 1e-6, 4.7534243088170891}};
    for (const auto& [p, z] : cases) {
        // The tolerance is relative to |z| but never below 1e-12 absolute, so the case z = 0 does
        // not demand an exact zero.
        EXPECT_NEAR(NormalQuantile(p), z, 1e-12 * std::max(1.0, std::fabs(z))) << p;
        // The 1e-12·p term keeps the check relative in the tail: at p = 1e-10 the allowed error is
        // only about 1.01e-14.
        EXPECT_NEAR(NormalProbability(z), p, 1e-14 + 1e-12 * p) << p;
    }
}

TEST(NormalQuantile, EndsAndOutside) {
    EXPECT_EQ(NormalQuantile(0), -INFINITY);
    EXPECT_EQ(NormalQuantile(1), INFINITY);
    EXPECT_TRUE(std::isnan(NormalQuantile(-0.1)));
    EXPECT_TRUE(std::isnan(NormalQuantile(1.5)));
    EXPECT_TRUE(std::isnan(NormalQuantile(NAN)));
}

}  // namespace
}  // namespace qv
