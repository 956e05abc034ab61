// The inference statistics against R (stats, tseries, forecast): the values
// in inference_reference.h come from reference/inference_reference.R.

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "stat/autocovariance.h"
#include "stat/box_cox.h"
#include "stat/inference_reference.h"
#include "stat/ljung_box.h"
#include "stat/periodogram.h"
#include "stat/probability.h"
#include "stat/shapiro_wilk_royston.h"
#include "stat/unit_root_tests.h"
#include "stat/variable.h"

namespace qv {
namespace {

namespace ref = reference;

constexpr double kAgreement = 1e-6;

// Agreement to 1e-6, relative beyond 1.
void ExpectAgrees(double value, double expected, const char* what) {
    // For example, an expected 1500 allows a difference of up to 1.5e-3, while an expected 0.2
    // allows up to 1e-6.
    EXPECT_NEAR(value, expected, kAgreement * std::max(1.0, std::fabs(expected))) << what;
}

// The argument is taken by value, so the caller's vector stays in its original order.
std::vector<double> Sorted(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Wraps plain numbers in a variable for the Calc functions, which take a TVariable rather than a
// vector.
TVariable Variable(const std::vector<double>& values) {
    TVariable v;
    for (double x : values) v.Add(x);
    return v;
}

TEST(Probability, AgreesWithR) {
    for (size_t i = 0; i < ref::kQuantileP.size(); ++i)
        EXPECT_NEAR(NormalQuantile(ref::kQuantileP[i]), ref::kQuantile[i], 1e-12) << i;
    for (size_t i = 0; i < ref::kChiX.size(); ++i)
        EXPECT_NEAR(ChiSquareUpperTail(ref::kChiX[i], ref::kChiDf[i]) / ref::kChiTail[i], 1, 1e-12)
            << i;
    for (size_t i = 0; i < ref::kTT.size(); ++i)
        EXPECT_NEAR(StudentTwoSidedTail(ref::kTT[i], ref::kTDf[i]) / ref::kTTail[i], 1, 1e-12) << i;
    EXPECT_NEAR(NormalUpperTail(1.959963984540054), 0.025, 1e-15);
    // Out-of-range input gives NaN: a probability above 1, or zero degrees of freedom.
    EXPECT_TRUE(std::isnan(NormalQuantile(1.5)));
    EXPECT_TRUE(std::isnan(ChiSquareUpperTail(1, 0)));
}

TEST(Probability, ChiSquareQuantileInvertsTheTail) {
    // R: qchisq(c(0.95, 0.99, 0.05), c(10, 1, 3)), 17 digits.
    EXPECT_NEAR(ChiSquareQuantile(0.95, 10), 18.307038053275146, 1e-9);
    EXPECT_NEAR(ChiSquareQuantile(0.99, 1), 6.6348966010212145, 1e-9);
    EXPECT_NEAR(ChiSquareQuantile(0.05, 3), 0.35184631774927144, 1e-9);
    // Zero degrees of freedom gives NaN, and so does p = 1.
    EXPECT_TRUE(std::isnan(ChiSquareQuantile(0.5, 0)));
    EXPECT_TRUE(std::isnan(ChiSquareQuantile(1, 4)));
}

TEST(StandardAutocorrelations, AboutTheOverallMeanOverN) {
    // x = 1, 2, 3, 4: deviations −1.5 … 1.5, Σd² = 5; c1 = 1.25, c2 = −1.5 … over 5.
    const auto r = StandardAutocorrelations({1, 2, 3, 4}, 10);
    // The maximum lag of 10 is cut to n − 1 = 3. Lag 3 pairs only the ends, giving −1.5 · 1.5 =
    // −2.25, and −2.25 / 5 = −0.45.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_DOUBLE_EQ(r[0], 0.25);
    EXPECT_DOUBLE_EQ(r[1], -0.3);
    EXPECT_DOUBLE_EQ(r[2], -0.45);
    // A constant series has Σd² = 0, and a single value has no lag, so both give no
    // autocorrelations.
    EXPECT_TRUE(StandardAutocorrelations({2, 2, 2}, 2).empty());
    EXPECT_TRUE(StandardAutocorrelations({1}, 2).empty());
}

// Lags taken several to a pass add their products in the order of a pass of
// their own, bit for bit: full groups, the lags after them, and a lag bound
// by the count of values.
TEST(StandardAutocorrelations, SharedPassesAddInTheOrderOfOneLag) {
    const struct {
        size_t n;
        int maxLag;
    } cases[] = {{9, 40}, {10, 8}, {20, 7}, {101, 17}, {1000, 40}};
    for (const auto& c : cases) {
        std::vector<double> x(c.n);
        // Sines scaled by a factor repeating every 5 values give varied deviations that can be
        // reproduced without random data.
        for (size_t i = 0; i < c.n; ++i) x[i] = std::sin(0.9 * double(i)) * (1 + double(i % 5));
        double mean = 0;
        for (double v : x) mean += v;
        mean /= double(c.n);
        std::vector<double> d;
        for (double v : x) d.push_back(v - mean);
        double c0 = 0;
        for (double v : d) c0 += v * v;
        const auto r = StandardAutocorrelations(x, c.maxLag);
        // The number of lags is the smaller of maxLag and n − 1, so 9 values with a lag of 40 give
        // 8.
        ASSERT_EQ(r.size(), std::min(size_t(c.maxLag), c.n - 1)) << c.n;
        for (size_t k = 1; k <= r.size(); ++k) {
            double ck = 0;
            for (size_t t = k; t < c.n; ++t) ck += d[t] * d[t - k];
            // Doubles are compared with exact equality against sums built term by term for t = k …
            // n − 1. Any other order of addition would show up as a mismatch.
            EXPECT_EQ(r[k - 1], ck / c0) << c.n << " lag " << k;
        }
    }
}

TEST(LjungBox, AgreesWithR) {
    const struct {
        const char* what;
        std::vector<double> x;
        int lags, fitted;
        std::vector<double> expected;  // Q, p-value
    } kCases[] = {
        {"Nile, 10 lags", ref::kNile, 10, 0, ref::kLjungBoxNile10},
        {"noise, 12 lags, 2 fitted", ref::kNoise60, 12, 2, ref::kLjungBoxNoise12Fit2},
    };
    for (const auto& c : kCases) {
        const auto value = LjungBox(c.x, c.lags, c.fitted);
        ASSERT_TRUE(value) << c.what;
        ExpectAgrees(value->Q, c.expected[0], c.what);
        ExpectAgrees(value->PValue, c.expected[1], c.what);
        // The degrees of freedom are lags minus fitted parameters. With 2 lags and 2 fitted there
        // are none, and LjungBox returns nothing.
        EXPECT_EQ(value->DegreesOfFreedom, c.lags - c.fitted);
    }
    EXPECT_FALSE(LjungBox(ref::kNoise60, 2, 2));  // no degrees of freedom
    EXPECT_EQ(LjungBoxLags(100, 0), 10);
    EXPECT_EQ(LjungBoxLags(144, 12), 24);
    // These give 10 with no season, 24 (two seasons of 12) for 144 values, and only 6 for 30
    // values, so a short series cuts the lag count.
    EXPECT_EQ(LjungBoxLags(30, 12), 6);
}

TEST(LjungBox, DecisionAndTexts) {
    const TValueFormat format;
    const auto white = CalcLjungBox("AR(1)", ref::kNoise60, 12, 2, TAlpha::a005, format);
    // For the noise with 2 of 12 lags fitted, H0 is kept, and the report shows 12 − 2 = 10 degrees
    // of freedom.
    EXPECT_TRUE(white->IsAccepted());
    EXPECT_EQ(white->Name, "Ljung-Box test of residuals - AR(1)");
    EXPECT_NE(white->GetReportText().find("Degrees of freedom = 10"), std::string::npos);
    const auto nile = CalcLjungBox("Nile", ref::kNile, 10, 0, TAlpha::a005, format);
    EXPECT_TRUE(nile->IsRejected());
    EXPECT_NE(nile->DecisionText.find("reject H0."), std::string::npos);
    const auto few = CalcLjungBox("short", {1, 2, 3}, 1, 0, TAlpha::a005, format);
    // Three values are below the minimum of 10, so a reason text is shown instead of a statistic.
    EXPECT_EQ(few->GetResultText(), "Not calculated - a little values (at least 10).");
}

TEST(UnitRootTests, AgreeWithR) {
    const struct {
        const char* what;
        std::vector<double> x;
        std::vector<double> expected;  // statistic, lags, p-value
    } kAdf[] = {{"Nile", ref::kNile, ref::kAdfNile},
                {"AirPassengers", ref::kAirPassengers, ref::kAdfAir},
                {"noise", ref::kNoise60, ref::kAdfNoise},
                {"lh", ref::kLh, ref::kAdfLh}};
    for (const auto& c : kAdf) {
        const auto v = AugmentedDickeyFuller(c.x);
        ASSERT_TRUE(v) << c.what;
        ExpectAgrees(v->Statistic, c.expected[0], c.what);
        // The expected lag order is stored as a double in the reference table and is converted
        // before the exact comparison.
        EXPECT_EQ(v->Lags, int(c.expected[1])) << c.what;
        ExpectAgrees(v->PValue, c.expected[2], c.what);
    }
    const struct {
        const char* what;
        std::vector<double> x;
        bool trend;
        std::vector<double> expected;
    } kKpss[] = {{"Nile level", ref::kNile, false, ref::kKpssLevelNile},
                 {"Nile trend", ref::kNile, true, ref::kKpssTrendNile},
                 {"AirPassengers level", ref::kAirPassengers, false, ref::kKpssLevelAir},
                 {"lh trend", ref::kLh, true, ref::kKpssTrendLh},
                 {"noise level", ref::kNoise60, false, ref::kKpssLevelNoise}};
    for (const auto& c : kKpss) {
        const auto v = Kpss(c.x, c.trend);
        ASSERT_TRUE(v) << c.what;
        ExpectAgrees(v->Statistic, c.expected[0], c.what);
        EXPECT_EQ(v->Lags, int(c.expected[1])) << c.what;
        ExpectAgrees(v->PValue, c.expected[2], c.what);
    }
}

TEST(UnitRootTests, DecisionsAndReasons) {
    const TValueFormat format;
    // Nile: ADF p ≈ 0.064, so a unit root is kept at 5 % and rejected at 10 %.
    EXPECT_TRUE(
        CalcAugmentedDickeyFuller(Variable(ref::kNile), TAlpha::a005, format)->IsAccepted());
    EXPECT_TRUE(
        CalcAugmentedDickeyFuller(Variable(ref::kNile), TAlpha::a010, format)->IsRejected());
    const auto kpss = CalcKpss(Variable(ref::kNile), false, TAlpha::a005, format);
    EXPECT_TRUE(kpss->IsRejected());
    // The 5 % level-form critical value is 0.463, and the Nile result is rejected against it.
    EXPECT_NEAR(kpss->Critical.AsNumber(), 0.463, 1e-15);
    EXPECT_TRUE(CalcKpss(Variable(ref::kNoise60), false, TAlpha::a005, format)->IsAccepted());

    EXPECT_EQ(CalcKpss(Variable({1, 2, 3}), true, TAlpha::a005, format)->GetResultText(),
              "Not calculated - a little values (at least 10).");
    TVariable gap = Variable(ref::kNile);
    gap.SetValue(5, kNull);
    // A single null among the values stops the ADF calculation.
    EXPECT_TRUE(CalcAugmentedDickeyFuller(gap, TAlpha::a005, format)->NotCalculated);
}

TEST(ShapiroWilkRoyston, AgreesWithR) {
    const struct {
        const char* what;
        std::vector<double> x;
        std::vector<double> expected;  // W, p-value
    } kCases[] = {{"Nile", ref::kNile, ref::kShapiroNile},
                  {"AirPassengers", ref::kAirPassengers, ref::kShapiroAir},
                  {"noise", ref::kNoise60, ref::kShapiroNoise},
                  {"lh", ref::kLh, ref::kShapiroLh},
                  {"7 values",
                   {ref::kAirPassengers.begin(), ref::kAirPassengers.begin() + 7},
                   ref::kShapiroAir7}};
    for (const auto& c : kCases) {
        // The values are sorted before the call, as the routine is given ordered data.
        const auto v = ShapiroWilkRoyston(Sorted(c.x));
        ASSERT_TRUE(v) << c.what;
        ExpectAgrees(v->W, c.expected[0], c.what);
        ExpectAgrees(v->PValue, c.expected[1], c.what);
    }
    // Two values give no result, and neither do constant series of 4 or of 5001 values.
    EXPECT_FALSE(ShapiroWilkRoyston({1, 2}));
    EXPECT_FALSE(ShapiroWilkRoyston({3, 3, 3, 3}));
    EXPECT_FALSE(ShapiroWilkRoyston(std::vector<double>(5001, 1.0)));
}

TEST(RawPeriodogram, AgreesWithR) {
    for (const auto& [x, expected] : {std::pair{ref::kLh, ref::kPeriodogramLh},
                                      std::pair{ref::kNoise60, ref::kPeriodogramNoise}}) {
        const auto p = Periodogram(x);
        ASSERT_EQ(p.size(), expected.size());
        // The periodogram has ⌊n/2⌋ ordinates, so a single value gives none.
        ASSERT_EQ(p.size(), x.size() / 2);
        for (size_t k = 0; k < p.size(); ++k) ExpectAgrees(p[k], expected[k], "ordinate");
    }
    EXPECT_TRUE(Periodogram({5}).empty());
}

TEST(BoxCox, GuerreroLambdaAgreesWithR) {
    const struct {
        const char* what;
        std::vector<double> x;
        int period;
        double expected;
    } kCases[] = {{"AirPassengers", ref::kAirPassengers, 12, ref::kLambdaAir},
                  {"Nile", ref::kNile, 1, ref::kLambdaNile},
                  {"lh quarterly", ref::kLh, 4, ref::kLambdaLhQuarterly},
                  {"noise", ref::kNoise60, 0, ref::kLambdaNoise}};
    for (const auto& c : kCases) {
        const auto lambda = GuerreroLambda(c.x, c.period);
        ASSERT_TRUE(lambda) << c.what;
        ExpectAgrees(*lambda, c.expected, c.what);
    }
    EXPECT_EQ(GuerreroLambda({1, 2, 3, 4}, 2), 1.0);  // not more than two seasons
    // A single value gives no lambda at all.
    EXPECT_FALSE(GuerreroLambda({1}, 0));
}

TEST(BoxCox, TransformAndInverse) {
    for (size_t i = 0; i < 3; ++i)
        ExpectAgrees(BoxCox(ref::kAirPassengers[i], ref::kLambdaAir), ref::kBoxCoxAirFirst3[i],
                     "transform");
    for (const double lambda : {-0.5, 0.0, 0.3, 1.0, 2.0})
        for (const double x : {0.5, 3.0, 112.0})
            EXPECT_NEAR(InverseBoxCox(BoxCox(x, lambda), lambda), x, 1e-12 * x) << lambda;
    // At λ = 0 the transform is the natural log, so e² maps to 2.
    EXPECT_DOUBLE_EQ(BoxCox(std::exp(2.0), 0), 2);
    // With λ = −0.5, a negative x has no real result and gives NaN.
    EXPECT_TRUE(std::isnan(BoxCox(-1, -0.5)));
    EXPECT_TRUE(std::isnan(InverseBoxCox(3, -0.5)));  // beyond −1/λ = 2
}

}  // namespace
}  // namespace qv
