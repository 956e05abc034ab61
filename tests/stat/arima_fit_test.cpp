/*
 * Tests the ARIMA code in three ways: against reference cases computed in R, against plain
 * recomputations written out here, and through algebraic identities that must hold exactly. The
 * reference cases come from kArimaCases and run once per case as parameterized tests: first with
 * R's coefficients held fixed, then with the coefficients fitted here. The hand-written checks
 * follow one path, from ExpandArma and DifferencingCoefficients through MakeArimaState to the
 * filter. They rebuild the prior covariance, the differenced likelihood and a dense Kalman filter,
 * and compare each with the library's result. The last tests cover the AR and MA parameter
 * transforms and the exact refit returned by AutoArima.
 */
#include "stat/arima_fit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "stat/auto_arima.h"
#include "stat/forecast_reference.h"
#include "stat/relative_agreement.h"

namespace qv::forecast_reference {
// gtest finds this overload by argument-dependent lookup, so a failing case is reported by its
// name instead of as a byte dump.
void PrintTo(const TArimaCase& c, std::ostream* os) {
    *os << c.Name;
}
}  // namespace qv::forecast_reference

namespace qv {
namespace {

using forecast_reference::kArimaCases;
using forecast_reference::TArimaCase;

// The field order p, d, q, P, D, Q, Period is the same one used by every brace-initialized
// TArimaOrder below, so {1,0,1,1,0,1,4} means ARIMA(1,0,1)(1,0,1)[4].
TArimaOrder OrderOf(const TArimaCase& c) {
    return {c.p, c.d, c.q, c.P, c.D, c.Q, c.Period};
}

class ArimaReference : public testing::TestWithParam<TArimaCase> {};

// At R's estimates the likelihood, criteria and forecasts agree to rounding.
TEST_P(ArimaReference, AgreesAtGivenCoefficients) {
    const TArimaCase& c = GetParam();
    // The coefficients are R's estimates, so this only evaluates the model and does not optimize
    // it; every figure must therefore agree to 1e-6 relative.
    const auto fit = EvaluateArima(*c.Data, OrderOf(c), c.Constant, c.Coefficients);
    ASSERT_TRUE(fit);
    ExpectRelative(fit->LogLikelihood, c.LogLik, 1e-6, "log-likelihood");
    ExpectRelative(fit->AICc, c.AICc, 1e-6, "AICc");
    ExpectRelative(fit->BIC, c.BIC, 1e-6, "BIC");
    ExpectRelative(fit->Sigma2, c.Sigma2, 1e-6, "variance");
    // The horizon is the length of the reference forecast, and the interval is the 95% one.
    const TArimaForecast f = ForecastArima(*fit, static_cast<int>(c.Mean.size()), 0.95);
    ExpectSeries(f.Mean, c.Mean, 1e-6, "forecast");
    ExpectSeries(f.Lower, c.Lower, 1e-6, "lower limit");
    ExpectSeries(f.Upper, c.Upper, 1e-6, "upper limit");
}

// The own maximum is R's (or higher), and the forecasts follow.
TEST_P(ArimaReference, FitReachesTheReferenceOptimum) {
    const TArimaCase& c = GetParam();
    const auto fit = FitArima(*c.Data, OrderOf(c), c.Constant);
    ASSERT_TRUE(fit);
    // The fitted maximum may fall short of R's by at most 1e-4 of its size. For a log-likelihood
    // of −200 the floor is −200.02.
    EXPECT_GE(fit->LogLikelihood, c.LogLik - 1e-4 * std::fabs(c.LogLik));
    ExpectRelative(fit->LogLikelihood, c.LogLik, 1e-4, "log-likelihood");
    ExpectRelative(fit->AICc, c.AICc, 1e-4, "AICc");
    const TArimaForecast f = ForecastArima(*fit, static_cast<int>(c.Mean.size()), 0.95);
    ExpectSeries(f.Mean, c.Mean, 1e-3, "forecast");
    ExpectSeries(f.Upper, c.Upper, 1e-3, "upper limit");
}

// Builds readable test names from the case name and the order digits. A case "x" of order
// (2,1,1)(0,1,0) with a constant is named x_211_010_constant.
INSTANTIATE_TEST_SUITE_P(RSeries, ArimaReference, testing::ValuesIn(kArimaCases),
                         [](const testing::TestParamInfo<TArimaCase>& info) {
                             const TArimaCase& c = info.param;
                             return c.Name + "_" + std::to_string(c.p) + std::to_string(c.d) +
                                    std::to_string(c.q) + "_" + std::to_string(c.P) +
                                    std::to_string(c.D) + std::to_string(c.Q) +
                                    (c.Constant ? "_constant" : "");
                         });

TEST(AutoArima, ChoosesTheOrderRChooses) {
    for (const TArimaCase& c : kArimaCases) {
        // Only cases marked Automatic carry an order that R chose itself; the other cases fix
        // their order by hand.
        if (!c.Automatic) continue;
        const auto best = AutoArima(*c.Data, c.Period);
        ASSERT_TRUE(best) << c.Name;
        EXPECT_EQ(ArimaName(best->Order), ArimaName(OrderOf(c))) << c.Name;
        EXPECT_EQ(best->Constant, c.Constant) << c.Name;
        ExpectRelative(best->AICc, c.AICc, 1e-4, c.Name + " AICc");
    }
}

TEST(ArimaFit, RefusesTooFewValuesAndWrongCoefficientCounts) {
    // Five values are too few for ARIMA(2,1,2). In the second call, only two coefficients are
    // given for an ARMA(1,1) with a constant, and the test expects that call to be refused as
    // well.
    const std::vector<double> y{1, 3, 2, 5, 4};
    EXPECT_FALSE(FitArima(y, TArimaOrder{2, 1, 2}, false));
    EXPECT_FALSE(
        EvaluateArima({1, 3, 2, 5, 4, 6, 5, 8, 7, 9}, TArimaOrder{1, 0, 1}, true, {0.5, 0.2}));
}

TEST(ArimaModel, ExpandsSeasonalFactorsAndDifferences) {
    // (1 − 0.5B)(1 − 0.3B⁴): φ = 0.5, 0, 0, 0.3, −0.15; (1 + 0.4B)(1 + 0.2B⁴).
    const TArmaPolynomials e = ExpandArma({1, 0, 1, 1, 0, 1, 4}, {0.5, 0.4, 0.3, 0.2});
    EXPECT_EQ(e.Phi, (std::vector<double>{0.5, 0, 0, 0.3, -0.15}));
    ASSERT_EQ(e.Theta.size(), 5U);
    EXPECT_DOUBLE_EQ(e.Theta[3], 0.2);
    // Theta[4] is the cross term 0.4 × 0.2 = 0.08. The matching AR cross term enters Phi negated,
    // as −0.15.
    EXPECT_DOUBLE_EQ(e.Theta[4], 0.08);
    // (1 − B)(1 − B⁴) = 1 − B − B⁴ + B⁵.
    EXPECT_EQ(DifferencingCoefficients({0, 1, 0, 0, 1, 0, 4}),
              (std::vector<double>{1, 0, 0, 1, -1}));
    // The seasonal part and its period appear only when there is one. The second order has all
    // seasonal terms zero and period 1, so its name drops them.
    EXPECT_EQ(ArimaName({2, 1, 1, 0, 1, 0, 12}), "ARIMA(2,1,1)(0,1,0)[12]");
    EXPECT_EQ(ArimaName({0, 2, 1, 0, 0, 0, 1}), "ARIMA(0,2,1)");
}

TEST(ArimaModel, PriorCovarianceIsStationaryUnderTheTransition) {
    // P = T P T' + r r' on the ARMA part, T shifting up with φ in its first
    // column and r = (1, θ₁ …); the differencing states start diffuse.
    const std::vector<TArimaOrder> orders{{2, 0, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 0, 1, 4}};
    const std::vector<std::vector<double>> coefficients{{0.6, 0.3}, {0.5, -0.4, 0.7, 0.3}};
    for (size_t m = 0; m < orders.size(); ++m) {
        const TArmaPolynomials arma = ExpandArma(orders[m], coefficients[m]);
        const TArimaState s = MakeArimaState(arma, DifferencingCoefficients(orders[m]));
        // n counts the ARMA states (the first r) plus the differencing states, and P is stored
        // row-major as n × n.
        const int r = s.R, n = s.Dimension();
        // Indices past r read as zero, so the shift in T P T' falls off the end of the ARMA block.
        const auto p = [&](int i, int j) {
            return i < r && j < r ? s.P[static_cast<size_t>(i * n + j)] : 0.0;
        };
        const auto phi = [&](int i) {
            return i < int(arma.Phi.size()) ? arma.Phi[size_t(i)] : 0.0;
        };
        const auto rv = [&](int i) {
            return i == 0 ? 1.0 : i <= int(arma.Theta.size()) ? arma.Theta[size_t(i - 1)] : 0.0;
        };
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < r; ++j) {
                // With φ in the first column and ones above the diagonal, (T P T')ᵢⱼ expands into
                // these four terms. The tolerance is scaled by P₀₀.
                const double next = p(i + 1, j + 1) + phi(i) * p(0, j + 1) + phi(j) * p(i + 1, 0) +
                                    phi(i) * phi(j) * p(0, 0) + rv(i) * rv(j);
                EXPECT_NEAR(p(i, j), next, 1e-10 * p(0, 0)) << m << ": " << i << "," << j;
            }
        // Each differencing state starts with variance 1e6 as its diffuse prior.
        for (int j = r; j < n; ++j) EXPECT_EQ(s.P[static_cast<size_t>(j * n + j)], 1e6);
    }
}

// A model with differences has the likelihood of its differenced values under
// the ARMA part alone (the limit of the diffuse start): the two agree to the
// diffuse start's precision and count the same values; the recursions of the
// stationary start give the filter's sums of the ARMA part to rounding.
TEST(ArimaModel, DiffuseStartApproachesTheDifferencedLikelihood) {
    struct TCase {
        TArimaOrder Order;
        std::vector<double> Coefficients;
    };
    const std::vector<TCase> cases = {
        {{0, 1, 1, 0, 0, 0, 1}, {-0.4}},
        {{2, 1, 0, 0, 0, 0, 1}, {0.6, -0.2}},
        {{0, 0, 2, 1, 1, 0, 12}, {0.3, 0.2, -0.5}},
        {{0, 1, 1, 0, 1, 1, 12}, {-0.5, -0.6}},
        {{1, 1, 1, 1, 1, 1, 12}, {0.4, -0.7, 0.2, -0.8}},
        {{0, 2, 2, 0, 0, 0, 1}, {-1.2, 0.4}},
        {{2, 0, 1, 0, 0, 0, 1}, {0.5, -0.3, 0.6}},
        {{0, 1, 1, 0, 0, 0, 1}, {-0.98}},
    };
    std::vector<double> y;
    for (int t = 0; t < 120; ++t)
        y.push_back(50 + 0.4 * t + 8 * std::sin(0.5236 * t) + 3 * std::cos(1.3 * t * t));
    // This objective is the concentrated negative log-likelihood per used value, without its
    // constant terms.
    const auto objective = [](const TArimaFilter& f) {
        return 0.5 * (std::log(f.SumSquares / f.Used) + f.SumLog / f.Used);
    };
    for (const TCase& c : cases) {
        const TArmaPolynomials arma = ExpandArma(c.Order, c.Coefficients);
        std::vector<double> w = y;
        // Each pass differences from the end backwards, so that w[t − 1] still holds the
        // undifferenced value when it is subtracted. The first d values are then dropped.
        for (int i = 0; i < c.Order.d; ++i)
            for (size_t t = w.size() - 1; t > 0; --t) w[t] -= w[t - 1];
        w.erase(w.begin(), w.begin() + c.Order.d);
        const auto s = static_cast<size_t>(c.Order.Period);
        for (int i = 0; i < c.Order.D; ++i) {
            // Seasonal differencing works the same way at lag Period and removes Period leading
            // values on each pass.
            for (size_t t = w.size() - 1; t >= s; --t) w[t] -= w[t - s];
            w.erase(w.begin(), w.begin() + static_cast<long>(s));
        }
        // The full series, with differencing states under the diffuse prior, must use as many
        // values as the pre-differenced series w does under the ARMA part alone.
        const TArimaFilter diffuse =
            ArimaLikelihoodSums(arma, DifferencingCoefficients(c.Order), y);
        const TArimaFilter differenced = ArimaLikelihoodSums(arma, {}, w);
        const std::string name = ArimaName(c.Order);
        EXPECT_EQ(diffuse.Used, differenced.Used) << name;
        EXPECT_EQ(differenced.Used, static_cast<int>(w.size())) << name;
        ExpectRelative(objective(differenced), objective(diffuse), 5e-6, name);
        // The stationary-start recursion must give the same sums as the general filter to within
        // 1e-11.
        const TArimaFilter fast = StationaryArmaLikelihoodSums(arma, w);
        EXPECT_EQ(fast.Used, differenced.Used) << name;
        ExpectRelative(fast.SumSquares, differenced.SumSquares, 1e-11, name + " squares");
        ExpectRelative(fast.SumLog, differenced.SumLog, 1e-11, name + " logarithms");
    }
}

// The filter against a plain one with dense matrices: a = T a, P = T P T' +
// r r' (from the second value on), then the update by the gain P Z'/F. The
// missing values only predict.
TEST(ArimaModel, FilterIsTheDenseKalmanFilter) {
    struct TCase {
        TArimaOrder Order;
        std::vector<double> Coefficients;
    };
    const std::vector<TCase> cases{{{1, 0, 0, 0, 0, 0, 1}, {0.7}},
                                   {{0, 1, 1, 0, 0, 0, 1}, {-0.4}},
                                   {{2, 1, 0, 1, 1, 0, 4}, {0.5, -0.2, 0.3}},
                                   {{0, 0, 1, 0, 1, 1, 4}, {0.4, -0.6}},
                                   {{1, 0, 2, 1, 0, 1, 3}, {0.3, 0.2, -0.1, 0.5, 0.4}}};
    std::vector<double> w;
    for (int t = 0; t < 30; ++t) w.push_back(std::sin(0.9 * t) + 0.1 * t + (t % 4 == 2 ? 1.5 : 0));
    // Two consecutive missing values and one lone one check that the filter predicts across gaps
    // without updating.
    w[9] = w[10] = w[23] = NAN;
    for (const TCase& c : cases) {
        const TArmaPolynomials arma = ExpandArma(c.Order, c.Coefficients);
        TArimaState state = MakeArimaState(arma, DifferencingCoefficients(c.Order));
        const size_t n = static_cast<size_t>(state.Dimension()), r = static_cast<size_t>(state.R);
        std::vector<double> t(n * n, 0.0), z(n, 0.0), noise(n, 0.0);
        // The ARMA block of T has φ down its first column and ones on its superdiagonal. The noise
        // vector is (1, θ₁, …), padded with zeros.
        for (size_t i = 0; i < r; ++i) {
            if (i < state.Phi.size()) t[i * n] = state.Phi[i];
            if (i + 1 < r) t[i * n + i + 1] = 1;
            noise[i] = i == 0 ? 1.0 : i <= state.Theta.size() ? state.Theta[i - 1] : 0.0;
        }
        z[0] = 1;
        for (size_t j = 0; j < state.Delta.size(); ++j) {
            // Row r of T holds the differencing coefficients, and the states below it shift down
            // by one. The observation adds those states, weighted by the same coefficients, to the
            // first ARMA state.
            t[r * n + r + j] = z[r + j] = state.Delta[j];
            if (r + j + 1 < n) t[(r + j + 1) * n + r + j] = 1;
        }
        if (n > r) t[r * n] = 1;  // with differencing, its first state takes the ARMA part's first
        std::vector<double> a = state.A, p = state.P;
        std::vector<double> residuals;
        for (size_t step = 0; step < w.size(); ++step) {
            std::vector<double> ta(n, 0.0), tp(n * n, 0.0), next(n * n, 0.0);
            for (size_t i = 0; i < n; ++i)
                for (size_t k = 0; k < n; ++k) ta[i] += t[i * n + k] * a[k];
            a = ta;
            // At the first value P is already the prior, so only the mean is propagated.
            if (step > 0) {
                for (size_t i = 0; i < n; ++i)
                    for (size_t j = 0; j < n; ++j)
                        for (size_t k = 0; k < n; ++k) tp[i * n + j] += t[i * n + k] * p[k * n + j];
                for (size_t i = 0; i < n; ++i)
                    for (size_t j = 0; j < n; ++j) {
                        for (size_t k = 0; k < n; ++k)
                            next[i * n + j] += tp[i * n + k] * t[j * n + k];
                        next[i * n + j] += noise[i] * noise[j];
                    }
                p = next;
            }
            // A missing value leaves a NaN residual and skips the update, so the next step only
            // predicts again.
            if (std::isnan(w[step])) {
                residuals.push_back(NAN);
                continue;
            }
            std::vector<double> m(n, 0.0);
            // v is the innovation and f its variance. The residual is v/√f, and the gain is m/f.
            double f = 0, v = w[step];
            for (size_t i = 0; i < n; ++i) {
                for (size_t k = 0; k < n; ++k) m[i] += p[i * n + k] * z[k];
                v -= z[i] * a[i];
            }
            for (size_t i = 0; i < n; ++i) f += z[i] * m[i];
            residuals.push_back(v / std::sqrt(f));
            for (size_t i = 0; i < n; ++i) a[i] += m[i] / f * v;
            for (size_t i = 0; i < n; ++i)
                for (size_t j = 0; j < n; ++j) p[i * n + j] -= m[i] * m[j] / f;
        }
        // RunArimaFilter leaves its final mean and covariance in state, which are compared with a
        // and p below.
        const TArimaFilter filter = RunArimaFilter(state, w);
        const std::string name = ArimaName(c.Order);
        ASSERT_EQ(filter.Residuals.size(), residuals.size()) << name;
        for (size_t i = 0; i < residuals.size(); ++i) {
            if (std::isnan(residuals[i])) {
                EXPECT_TRUE(std::isnan(filter.Residuals[i])) << name << " at " << i;
                continue;
            }
            EXPECT_NEAR(filter.Residuals[i], residuals[i], 1e-7) << name << " at " << i;
        }
        double largest = 0;
        // The covariance tolerance is scaled by the largest entry, because diffuse entries start
        // at 1e6.
        for (double v : p) largest = std::max(largest, std::fabs(v));
        for (size_t i = 0; i < n; ++i) {
            EXPECT_NEAR(state.A[i], a[i], 1e-7 * (1 + std::fabs(a[i]))) << name << " mean " << i;
            for (size_t j = 0; j < n; ++j)
                EXPECT_NEAR(state.P[i * n + j], p[i * n + j], 1e-9 * largest)
                    << name << " covariance " << i << "," << j;
        }
    }
}

TEST(ArimaModel, ArTransformRoundTripsAndStaysStationary) {
    const std::vector<double> raw{1.7, -0.4, 2.5};
    // Any real values map to stationary AR coefficients, and mapping them back must return the
    // inputs to within 1e-12.
    const std::vector<double> ar = ArFromUnconstrained(raw);
    EXPECT_TRUE(ArStationary(ar));
    const std::vector<double> back = UnconstrainedFromAr(ar);
    for (size_t i = 0; i < raw.size(); ++i) EXPECT_NEAR(back[i], raw[i], 1e-12);
    EXPECT_FALSE(ArStationary({1.2}));
    // 1 − 0.5z − 0.5z² is zero at z = 1, so these coefficients are not stationary.
    EXPECT_FALSE(ArStationary({0.5, 0.5}));  // a unit root
}

TEST(ArimaModel, InvertsNonInvertibleMovingAverage) {
    // 1 + 2z has its root at −0.5; the invertible twin is 1 + 0.5z.
    const std::vector<double> inverted = InvertMa({2.0});
    ASSERT_EQ(inverted.size(), 1U);
    EXPECT_NEAR(inverted[0], 0.5, 1e-12);
    // Both roots of 1 + 0.3z − 0.2z² already lie outside the unit circle, so the coefficients come
    // back unchanged.
    EXPECT_EQ(InvertMa({0.3, -0.2}), (std::vector<double>{0.3, -0.2}));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A long serie is searched on the conditional criteria; the model returned
// is nevertheless the exact fit of the order chosen.
TEST(AutoArima, LongSerieEndsWithAnExactFit) {
    std::vector<double> y;
    double level = 50, noise = 0;
    // A linear congruential generator. Unsigned arithmetic wraps modulo 2³², so the series is the
    // same on every run.
    unsigned state = 12345;
    for (int t = 0; t < 400; ++t) {
        state = state * 1103515245u + 12345u;
        // (state >> 8) % 2001 lies in 0…2000, so each shock lies in −1…1 in steps of 0.001.
        const double shock = static_cast<double>((state >> 8) % 2001) / 1000.0 - 1.0;
        // The noise is AR(1) with coefficient 0.6, and the level drifts by 0.05 per value.
        noise = 0.6 * noise + shock;
        level += 0.05;
        y.push_back(level + noise);
    }
    const auto best = AutoArima(y, 1);
    ASSERT_TRUE(best);
    const auto exact = FitArima(y, best->Order, best->Constant);
    ASSERT_TRUE(exact);
    // The model AutoArima returns must match an exact refit of its own order to within 1e-9
    // relative. It must also carry one residual per input value.
    EXPECT_NEAR(best->LogLikelihood, exact->LogLikelihood, 1e-9 * std::fabs(exact->LogLikelihood));
    EXPECT_EQ(best->Residuals.size(), y.size());
}

}  // namespace
}  // namespace qv
