/*
 * Tests the fit measures, each of which compares an observed variable with a fitted one and
 * returns a Value that is null when no number can be given. The kMeasures table pairs names with
 * the single-measure functions so that tests can loop over them all. Hand-worked cases cover a
 * perfect fit and a flat fit, percent errors skipping zero observations, R reference values, and
 * null results for unusable or degenerate input. A last test requires CalcFitMeasures to equal
 * each single function exactly.
 */
#include "stat/fit_measures.h"

#include <cmath>
#include <initializer_list>

#include <gtest/gtest.h>

#include "stat/variable.h"

namespace qv {
namespace {

// NAN entries become kNull, so tests can place nulls.
TVariable Numbers(std::initializer_list<double> values) {
    TVariable v;
    for (double x : values) v.Add(std::isnan(x) ? kNull : Value(x));
    return v;
}

using TMeasure = Value (*)(const TVariable&, const TVariable&);

struct TNamedMeasure {
    const char* name;
    TMeasure measure;
};

// The order here must match the got array in AllAtOnce, which is compared by index.
const TNamedMeasure kMeasures[] = {
    {"R2", TFitMeasureCalc::CalcR2},        {"ME", TFitMeasureCalc::CalcME},
    {"MSE", TFitMeasureCalc::CalcMSE},      {"RMSE", TFitMeasureCalc::CalcRMSE},
    {"MAE", TFitMeasureCalc::CalcMAE},      {"MPE", TFitMeasureCalc::CalcMPE},
    {"MAPE", TFitMeasureCalc::CalcMAPE},    {"SSE", TFitMeasureCalc::CalcSSE},
    {"Theil", TFitMeasureCalc::CalcTheilU}, {"DW", TFitMeasureCalc::CalcDurbinWatson},
};

// ASSERT returns only from this helper, so a non-number skips the value check while the test goes
// on.
void ExpectNumber(const Value& v, double expected, double tolerance, const char* what) {
    ASSERT_TRUE(v.IsNumber()) << what;
    EXPECT_NEAR(v.AsNumber(), expected, tolerance) << what;
}

TEST(FitMeasures, PerfectFit) {
    const TVariable y = Numbers({1, 2, 3});
    for (const TNamedMeasure& m : kMeasures) {
        const Value v = m.measure(y, y);
        if (std::string(m.name) == "DW") {
            EXPECT_TRUE(v.IsNull()) << "SSE = 0";
        } else {
            // A perfect fit must give R² exactly 1 and every error measure exactly 0.
            ExpectNumber(v, std::string(m.name) == "R2" ? 1 : 0, 0, m.name);
        }
    }
}

TEST(FitMeasures, FlatFitOfARisingSerie) {
    // The errors y − f are −1, 0, 1. MPE is the mean of (y − f)/y = (−1 + 0 + 1/3)/3 = −2/9, and
    // the Durbin–Watson sum of squared differences is 1 + 1 = 2.
    const TVariable y = Numbers({1, 2, 3}), f = Numbers({2, 2, 2});
    ExpectNumber(TFitMeasureCalc::CalcSSE(y, f), 2, 0, "SSE");
    ExpectNumber(TFitMeasureCalc::CalcR2(y, f), 0, 0, "R2");  // SSE = SST
    ExpectNumber(TFitMeasureCalc::CalcME(y, f), 0, 0, "ME");
    ExpectNumber(TFitMeasureCalc::CalcMSE(y, f), 2.0 / 3, 1e-15, "MSE");
    ExpectNumber(TFitMeasureCalc::CalcMAE(y, f), 2.0 / 3, 1e-15, "MAE");
    ExpectNumber(TFitMeasureCalc::CalcMPE(y, f), -2.0 / 9, 1e-15, "MPE");
    ExpectNumber(TFitMeasureCalc::CalcDurbinWatson(y, f), 1.0, 1e-15, "DW");  // (1 + 1) / 2

    // Worse than the mean: 1 − SSE/SST would be negative.
    ExpectNumber(TFitMeasureCalc::CalcR2(y, Numbers({3, 2, 1})), 0, 0, "R2 below 0");
    // A constant observation has SST = 0.
    ExpectNumber(TFitMeasureCalc::CalcR2(Numbers({4, 4}), Numbers({3, 5})), 0, 0, "R2 SST 0");
}

TEST(FitMeasures, PercentErrorsSkipZeroObservations) {
    // Worked example: y = 0 is skipped, (2 − 1)/2 = 0.5 and (4 − 5)/4 = −0.25 give 0.25, and
    // dividing by the 2 usable points gives 0.125. MAPE gives (0.5 + 0.25)/2 = 0.375.
    ExpectNumber(TFitMeasureCalc::CalcMPE(Numbers({0, 2, 4}), Numbers({1, 1, 5})), 0.125, 1e-15,
                 "MPE, zero first");
    ExpectNumber(TFitMeasureCalc::CalcMPE(Numbers({2, 4, 0}), Numbers({1, 5, 1})), 0.125, 1e-15,
                 "MPE, zero last");
    ExpectNumber(TFitMeasureCalc::CalcMAPE(Numbers({0, 2, 4}), Numbers({1, 1, 5})), 0.375, 1e-15,
                 "MAPE");
    ExpectNumber(TFitMeasureCalc::CalcMPE(Numbers({0, 0}), Numbers({1, 2})), 0, 0, "MPE, all zero");
    ExpectNumber(TFitMeasureCalc::CalcMAPE(Numbers({0, 0}), Numbers({1, 2})), 0, 0,
                 "MAPE, all zero");
}

TEST(FitMeasures, AgreeWithReference) {
    // Values from R, written out from the definitions
    // (tests/stat/reference/regression_reference.R).
    const TVariable y = Numbers({3.2, 4.1, 0.0, 5.6, 6.3, 5.9, 7.4, 8.8, 8.1, 9.5, 10.2, 9.9});
    const TVariable f = Numbers({3.0, 4.5, 0.4, 5.1, 6.0, 6.4, 7.0, 8.5, 8.9, 9.1, 10.0, 10.6});
    const struct {
        const char* name;
        TMeasure measure;
        double expected;
    } kCases[] = {
        {"R2", TFitMeasureCalc::CalcR2, 0.97542178038275962},
        {"ME", TFitMeasureCalc::CalcME, -0.041666666666666637},
        {"MSE", TFitMeasureCalc::CalcMSE, 0.21083333333333343},
        {"RMSE", TFitMeasureCalc::CalcRMSE, 0.45916591046519711},
        {"MAE", TFitMeasureCalc::CalcMAE, 0.4250000000000001},
        {"MPE", TFitMeasureCalc::CalcMPE, -0.00022876452568926735},
        {"MAPE", TFitMeasureCalc::CalcMAPE, 0.063731097497484693},
        {"SSE", TFitMeasureCalc::CalcSSE, 2.5300000000000011},
        {"Theil", TFitMeasureCalc::CalcTheilU, 0.031798912252841413},
        {"DW", TFitMeasureCalc::CalcDurbinWatson, 2.4387351778656132},
    };
    // The tolerance is relative for large values and absolute 1e-14 for values below 1.
    for (const auto& c : kCases)
        ExpectNumber(c.measure(y, f), c.expected, 1e-14 * std::max(1.0, std::fabs(c.expected)),
                     c.name);
}

TEST(FitMeasures, UnusableInputsGiveNull) {
    const TVariable y = Numbers({1, 2, 3});
    const struct {
        const char* what;
        TVariable observed, fitted;
    } kCases[] = {
        {"null observed", Numbers({1, NAN, 3}), Numbers({1, 2, 3})},
        {"null fitted", Numbers({1, 2, 3}), Numbers({1, 2, NAN})},
        {"empty", TVariable(), TVariable()},
        {"empty fitted", Numbers({1, 2, 3}), TVariable()},
        {"different counts", Numbers({1, 2, 3}), Numbers({1, 2})},
    };
    // Every measure must give null for every unusable pair; none may return a number from part of
    // the data.
    for (const auto& c : kCases)
        for (const TNamedMeasure& m : kMeasures)
            EXPECT_TRUE(m.measure(c.observed, c.fitted).IsNull()) << c.what << ", " << m.name;
}

TEST(FitMeasures, DegenerateResultsGiveNull) {
    // Theil's U with both series zero: the denominator is 0.
    EXPECT_TRUE(TFitMeasureCalc::CalcTheilU(Numbers({0, 0}), Numbers({0, 0})).IsNull());
    // Squares that overflow give no number rather than an infinite one.
    const TVariable huge = Numbers({1e200, -1e200}), opposite = Numbers({-1e200, 1e200});
    for (const TNamedMeasure& m : kMeasures) {
        const std::string name = m.name;
        // These four measures take no squares of the errors, so the overflow case does not apply
        // to them.
        if (name == "ME" || name == "MAE" || name == "MPE" || name == "MAPE") continue;
        EXPECT_TRUE(m.measure(huge, opposite).IsNull()) << name;
    }
}

// All measures at once are each measure on its own, for usable, unusable and
// degenerate pairs alike.
TEST(FitMeasures, AllAtOnce) {
    // A long pair, whose sums round: all at once must round as each on its own.
    TVariable longY, longF;
    for (int i = 0; i < 400; ++i) {
        // Every 50th observation is zero, so the percent measures must skip points here too.
        longY.Add(i % 50 == 0 ? 0.0 : 10 + std::sin(i * 0.3) * 7.1 + i * 0.013);
        longF.Add(10 + std::sin(i * 0.3 + 0.2) * 6.9 + i * 0.0131);
    }
    const struct {
        TVariable y, f;
    } pairs[] = {
        {longY, longF},
        {Numbers({3.2, 4.1, 0.0, 5.6, 6.3, 5.9, 7.4}),
         Numbers({3.0, 4.5, 0.4, 5.1, 6.0, 6.4, 7.0})},
        {Numbers({1, 2, 3}), Numbers({1, 2, 3})},
        {Numbers({0, 0}), Numbers({0, 0})},
        {Numbers({1e200, -1e200}), Numbers({-1e200, 1e200})},
        {Numbers({1, NAN, 3}), Numbers({1, 2, 3})},
        {Numbers({1, 2, 3}), Numbers({1, 2})},
    };
    for (const auto& p : pairs) {
        // Number results are compared with exact equality, because the combined pass must round as
        // each single pass does.
        const TFitMeasures all = TFitMeasureCalc::CalcFitMeasures(p.y, p.f);
        const Value got[] = {all.R2,  all.ME,   all.MSE, all.RMSE,   all.MAE,
                             all.MPE, all.MAPE, all.SSE, all.TheilU, all.DurbinWatson};
        for (size_t i = 0; i < std::size(kMeasures); ++i) {
            const Value single = kMeasures[i].measure(p.y, p.f);
            EXPECT_EQ(got[i].IsNull(), single.IsNull()) << kMeasures[i].name;
            if (single.IsNumber()) {
                EXPECT_EQ(got[i].AsNumber(), single.AsNumber()) << kMeasures[i].name;
            }
        }
    }
}

}  // namespace
}  // namespace qv
