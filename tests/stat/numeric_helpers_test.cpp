// The small numerical tools under the forecasting models.
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "stat/nelder_mead.h"
#include "stat/polynomial_roots.h"
#include "stat/probability.h"
#include "stat/quasi_newton.h"
#include "stat/small_matrix.h"

namespace qv {
namespace {

TEST(NelderMead, FindsTheMinimumOfACurvedValley) {
    const auto rosenbrock = [](const std::vector<double>& x) {
        return 100 * std::pow(x[1] - x[0] * x[0], 2) + std::pow(1 - x[0], 2);
    };
    TNelderMeadOptions options;
    options.RelativeTolerance = 1e-14;
    options.MaxEvaluations = 5000;
    const TNelderMeadResult r = MinimizeNelderMead(rosenbrock, {-1.2, 1.0}, options);
    EXPECT_NEAR(r.Point[0], 1, 1e-3);
    EXPECT_NEAR(r.Point[1], 1, 2e-3);
}

TEST(NelderMead, StaysInsideTheRegionTheObjectiveAllows) {
    // Infinite outside x ≥ 0.5: the minimum of (x − 0)² lands on the edge.
    const auto f = [](const std::vector<double>& x) { return x[0] < 0.5 ? INFINITY : x[0] * x[0]; };
    const TNelderMeadResult r = MinimizeNelderMead(f, {2.0});
    EXPECT_GE(r.Point[0], 0.5);
    EXPECT_NEAR(r.Point[0], 0.5, 1e-3);
    EXPECT_FALSE(MinimizeNelderMead(f, {0.0}).Converged);  // not finite at the start
}

// The search that takes its points in lanes makes every choice the one-point
// search makes: the same point, value, evaluations and convergence, to the
// last bit, for any number of lanes; a batch never holds more points than
// the lanes.
TEST(NelderMead, InLanesFindsWhatTheOnePointSearchFinds) {
    const TObjective rosenbrock = [](const std::vector<double>& x) {
        return 100 * std::pow(x[1] - x[0] * x[0], 2) + std::pow(1 - x[0], 2);
    };
    const TObjective bounded = [](const std::vector<double>& x) {
        return x[0] < 0.5 || x[1] > 3 ? INFINITY : x[0] * x[0] + std::pow(x[1] - 4, 2);
    };
    const TObjective bowl = [](const std::vector<double>& x) {
        double sum = 0;
        for (size_t i = 0; i < x.size(); ++i) sum += (i + 1.0) * std::pow(x[i] - 0.3 * i, 2);
        return std::isnan(sum) ? NAN : sum + std::sin(5 * x[0]);
    };
    const struct {
        const TObjective* F;
        std::vector<double> Start;
        int MaxEvaluations;
    } kCases[] = {
        {&rosenbrock, {-1.2, 1.0}, 5000},  {&rosenbrock, {-1.2, 1.0}, 37},
        {&bounded, {2.0, 1.0}, 2000},      {&bounded, {0.0, 1.0}, 2000},
        {&bowl, {1, 2, 3, 4, 5, 6}, 2000}, {&bowl, {0, 0, 0}, 2000},
    };
    for (const auto& c : kCases) {
        TNelderMeadOptions options;
        options.MaxEvaluations = c.MaxEvaluations;
        const TNelderMeadResult serial = MinimizeNelderMead(*c.F, c.Start, options);
        for (int lanes = 1; lanes <= kNelderMeadLanes; ++lanes) {
            // Values not wanted are left NaN: a search that read one would go astray.
            const auto batch = [&](const std::vector<double>* const* points, int count,
                                   const TWantedValue& wanted, double* values) {
                EXPECT_LE(count, lanes);
                for (int i = 0; i < count; ++i)
                    values[i] = wanted(i, values) ? (*c.F)(*points[i]) : NAN;
            };
            const TNelderMeadResult r = MinimizeNelderMeadBatched(batch, c.Start, lanes, options);
            EXPECT_EQ(r.Evaluations, serial.Evaluations) << lanes;
            EXPECT_EQ(r.Converged, serial.Converged) << lanes;
            EXPECT_EQ(std::bit_cast<uint64_t>(r.Value), std::bit_cast<uint64_t>(serial.Value));
            ASSERT_EQ(r.Point.size(), serial.Point.size());
            for (size_t i = 0; i < r.Point.size(); ++i)
                EXPECT_EQ(std::bit_cast<uint64_t>(r.Point[i]),
                          std::bit_cast<uint64_t>(serial.Point[i]))
                    << lanes << " " << i;
        }
    }
}

TEST(QuasiNewton, FindsTheMinimumOfACurvedValleyAndAQuadraticBowl) {
    const auto rosenbrock = [](const std::vector<double>& x) {
        return 100 * std::pow(x[1] - x[0] * x[0], 2) + std::pow(1 - x[0], 2);
    };
    const TNelderMeadResult r = MinimizeQuasiNewton(rosenbrock, {-1.2, 1.0});
    EXPECT_TRUE(r.Converged);
    EXPECT_NEAR(r.Point[0], 1, 1e-3);
    EXPECT_NEAR(r.Point[1], 1, 2e-3);
    // Central differences are exact on a quadratic, so the bowl's centre is
    // found to the tolerance of the values.
    const auto bowl = [](const std::vector<double>& x) {
        return 3 * std::pow(x[0] - 2, 2) + std::pow(x[1] + 1, 2) + (x[0] - 2) * (x[1] + 1) + 5;
    };
    const TNelderMeadResult b = MinimizeQuasiNewton(bowl, {0.0, 0.0});
    EXPECT_TRUE(b.Converged);
    EXPECT_NEAR(b.Point[0], 2, 1e-4);
    EXPECT_NEAR(b.Point[1], -1, 1e-4);
    EXPECT_NEAR(b.Value, 5, 1e-8);
}

TEST(QuasiNewton, FailsWhereTheObjectiveIsNotFinite) {
    const auto edge = [](const std::vector<double>& x) {
        return x[0] < 0.5 ? INFINITY : x[0] * x[0];
    };
    EXPECT_FALSE(std::isfinite(MinimizeQuasiNewton(edge, {0.0}).Value));
    // The gradient at the start reaches over the edge.
    const TNelderMeadResult r = MinimizeQuasiNewton(edge, {0.5005});
    EXPECT_FALSE(r.Converged);
    EXPECT_FALSE(std::isfinite(r.Value));
}

TEST(SmallMatrix, LeastSquaresRecoversAnExactFitAndRefusesRankDeficiency) {
    TSmallMatrix x(5, 3);
    std::vector<double> y;
    for (int i = 0; i < 5; ++i) {
        x(i, 0) = 1;
        x(i, 1) = i;
        x(i, 2) = i * i;
        y.push_back(2 - 3 * i + 0.5 * i * i);
    }
    const std::vector<double> beta = LeastSquares(x, y);
    ASSERT_EQ(beta.size(), 3U);
    EXPECT_NEAR(beta[0], 2, 1e-12);
    EXPECT_NEAR(beta[1], -3, 1e-12);
    EXPECT_NEAR(beta[2], 0.5, 1e-12);
    for (int i = 0; i < 5; ++i) x(i, 2) = 2 * x(i, 1);
    EXPECT_TRUE(LeastSquares(x, y).empty());
}

TEST(SmallMatrix, KroneckerAndVectorisation) {
    TSmallMatrix a(1, 2), b(2, 1);
    a(0, 0) = 1;
    a(0, 1) = 2;
    b(0, 0) = 3;
    b(1, 0) = 4;
    const TSmallMatrix k = Kronecker(a, b);  // 2×2: [3 6; 4 8]
    ASSERT_EQ(k.Rows(), 2);
    ASSERT_EQ(k.Cols(), 2);
    EXPECT_EQ(k(0, 1), 6);
    EXPECT_EQ(k(1, 0), 4);
    const TSmallMatrix v = k.Vectorised();  // columns stacked: 3 4 6 8
    EXPECT_EQ(v(1, 0), 4);
    EXPECT_EQ(v(2, 0), 6);
}

TEST(PolynomialRoots, RootsAndTheirPlace) {
    // (z − 2)(z + 0.5) = z² − 1.5z − 1.
    const auto roots = PolynomialRoots({-1, -1.5, 1});
    ASSERT_EQ(roots.size(), 2U);
    double product = 1;
    for (const auto& r : roots) product *= std::abs(r);
    EXPECT_NEAR(product, 1.0, 1e-12);
    EXPECT_FALSE(RootsWithinRadius({-1, -1.5, 1}, 1.5));
    EXPECT_TRUE(RootsWithinRadius({-1, -1.5, 1}, 2.0 + 1e-9));
    // A root exactly on the unit circle counts as within radius 1 + 1e-10.
    EXPECT_TRUE(RootsWithinRadius({-1, 1}, 1 + 1e-10));
    EXPECT_FALSE(RootsOutsideRadius({1, -1}, 1.0));
    EXPECT_TRUE(RootsOutsideRadius({1, -0.5, 0}, 1.0));  // a trailing zero only lowers the degree
}

TEST(PolynomialRoots, CertainAnswerWithoutTheRoots) {
    struct TCase {
        std::vector<double> poly;  // constant term first
        double radius;
        std::optional<bool> expected;
    };
    const TCase cases[] = {
        {{-1, -1.5, 1}, 2.1, true},                      // roots 2 and −0.5
        {{-1, -1.5, 1}, 1.9, false},                     // 2 lies outside
        {{-1, -1.5, 1}, 0.4, false},                     // both outside
        {{-1, -1.5, 1}, 2.0, std::nullopt},              // a root on the circle
        {{-1, 0, 0, 0, 0, 1}, 1 + 1e-10, std::nullopt},  // the fifth roots of 1
        {{0.5, 0, 0, 0, 0, 1}, 1.0, true},               // roots of modulus 0.87
        {{-0.9999, 0, 1}, 1.0, true},                    // roots ±0.99995, inside by 5e-5
        {{0.25, -1, 1}, 0.5 + 1e-4, true},               // the double root 0.5
        {{0.25, -1, 1}, 0.5 - 1e-4, false},
        {{0, -1, 1}, 2.0, std::nullopt},  // zero constant term: left to the roots
        {{-1, 0}, 2.0, std::nullopt},     // zero leading coefficient
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(CertainlyWithinRadius(c.poly, c.radius), c.expected) << c.radius;
        if (c.expected) {
            EXPECT_EQ(RootsWithinRadius(c.poly, c.radius), *c.expected);
        }
    }
}

// Wherever the cheap test answers, the roots agree, also for the seasonal
// characteristic polynomials of exponential smoothing whose roots crowd the
// unit circle.
TEST(PolynomialRoots, CertainAnswerAgreesWithTheRoots) {
    int answered = 0;
    for (int m : {4, 12})
        for (double alpha : {1e-4, 0.01, 0.3, 0.9})
            for (double gamma : {1e-4, 0.05, 0.5})
                for (double beta : {0.0, 1e-4, 0.2})
                    for (double phi : {0.85, 1.0}) {
                        std::vector<double> poly{phi * (1 - alpha - gamma),
                                                 alpha + beta - alpha * phi + gamma - 1};
                        for (int j = 0; j < m - 2; ++j) poly.push_back(alpha + beta - alpha * phi);
                        poly.push_back(alpha + beta - phi);
                        poly.push_back(1);
                        const std::optional<bool> certain = CertainlyWithinRadius(poly, 1.0);
                        if (!certain) continue;
                        ++answered;
                        EXPECT_EQ(*certain, RootsWithinRadius(poly, 1.0))
                            << m << " " << alpha << " " << beta << " " << gamma << " " << phi;
                    }
    EXPECT_GT(answered, 100);
}

}  // namespace
}  // namespace qv
