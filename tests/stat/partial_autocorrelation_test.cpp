/*
 * Checks the partial autocorrelation calculation. It takes a variable of autocorrelations at lags
 * 1, 2, … and, in these cases, returns one value per lag. It returns a null pointer when the input
 * is empty or holds a null or infinite value. The tests use hand-built autocorrelations and
 * reference values. They also probe values just past ±1, which are clipped, and ones further out,
 * which are refused, along with a zero denominator, which gives 0.
 */
#include "stat/partial_autocorrelation.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "stat/variable.h"

namespace qv {
namespace {

// Builds a test variable in which NaN marks a missing item: each NaN becomes kNull, every other
// number a numeric value, in the given order.
TVariable Numbers(std::initializer_list<double> values) {
    TVariable v;
    for (double x : values) v.Add(std::isnan(x) ? kNull : Value(x));
    return v;
}

// Compares a result item by item with expected values at an absolute tolerance. A null result or a
// wrong length stops the test before any item is read, and failures name the lag counted from 1.
void ExpectSequence(const std::unique_ptr<TVariable>& actual, const std::vector<double>& expected,
                    double tolerance) {
    ASSERT_TRUE(actual);
    ASSERT_EQ(static_cast<size_t>(actual->Count()), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual->GetNumber(static_cast<int>(i)), expected[i], tolerance)
            << "lag " << i + 1;
}

// Autocorrelations 0.5^k belong to a first-order pattern. φ11 = 0.5, and lag 2 gives (0.25 −
// 0.5·0.5)/(1 − 0.25) = 0, and lag 3 gives 0 too. Tolerance 0 demands exact zeros.
TEST(PartialAutocorrelation, FirstOrderPatternEndsAfterLagOne) {
    ExpectSequence(
        TPartialAutocorrelationCalc::CalcPartialAutocorrelation(Numbers({0.5, 0.25, 0.125})),
        {0.5, 0, 0}, 0);
}

TEST(PartialAutocorrelation, AgreesWithReference) {
    // R: acf() and pacf() of one serie of 48 values, lags 1 … 12
    // (tests/stat/reference/regression_reference.R). pacf() runs the same
    // recursion on the acf, so the acf here is the input and pacf the result.
    const TVariable acf = Numbers(
        {0.69938329160999835, 0.030760447567445264, -0.61522391739038629, -0.88692484372382241,
         -0.62090937719800032, -0.023525956783499436, 0.55265935039250558, 0.78502576291488169,
         0.54622323313804899, 0.014587845159952144, -0.48066444922060914, -0.66138467775478904});
    // The tolerance 1e-12 is absolute, applied to each of the twelve reference partial
    // autocorrelations.
    ExpectSequence(
        TPartialAutocorrelationCalc::CalcPartialAutocorrelation(acf),
        {0.69938329160999835, -0.89725920799117187, -0.28632337360079796, -0.13639646079920123,
         0.35100871267671196, -0.26645501103574271, 0.12794879822790356, -0.087670675396553294,
         0.057202519588839498, -0.023539413012360837, 0.21897997339443193, -0.052523313549792901},
        1e-12);
}

// Magnitudes up to 1.1 come back clipped to ±1, while 1.2 and beyond make the whole calculation
// return null. The cut-off lies somewhere between 1.1 and 1.2.
TEST(PartialAutocorrelation, OutOfRangeValuesAreCutOrRefused) {
    // With r1 = 0 the second partial autocorrelation is r2 itself.
    const struct {
        // Lag-2 input, whether a result is expected, and the expected second partial
        // autocorrelation.
        double r2;
        bool exists;
        double phi22;
    } kCases[] = {
        {0.999, true, 0.999}, {1.0, true, 1.0}, {1.1, true, 1.0}, {-1.1, true, -1.0},
        {1.2, false, 0},      {-1.2, false, 0}, {1.5, false, 0},  {-1.5, false, 0},
    };
    for (const auto& c : kCases) {
        const auto result =
            TPartialAutocorrelationCalc::CalcPartialAutocorrelation(Numbers({0, c.r2}));
        // Checks pointer presence against the expectation first, so a refused case never reaches
        // the dereference below.
        ASSERT_EQ(result != nullptr, c.exists) << c.r2;
        if (c.exists) {
            // With r1 = 0 the first partial autocorrelation is exactly 0.
            EXPECT_EQ(result->GetNumber(0), 0);
            EXPECT_EQ(result->GetNumber(1), c.phi22) << c.r2;
        }
    }
    // The same through the recursion: r1 = 0.5, r2 = 1.075 gives (1.075 − 0.25) / 0.75 = 1.1.
    ExpectSequence(TPartialAutocorrelationCalc::CalcPartialAutocorrelation(Numbers({0.5, 1.075})),
                   {0.5, 1.0}, 0);
}

TEST(PartialAutocorrelation, ZeroDenominatorAndUnusableInput) {
    // r1 = 1 leaves 1 − φ11·r1 = 0: that lag gets 0.
    ExpectSequence(TPartialAutocorrelationCalc::CalcPartialAutocorrelation(Numbers({1, 0.3})),
                   {1, 0}, 0);
    // An empty input, a NaN in the middle (stored as null) and an infinite value each give null
    // rather than a shortened sequence.
    EXPECT_FALSE(TPartialAutocorrelationCalc::CalcPartialAutocorrelation(TVariable()));
    EXPECT_FALSE(TPartialAutocorrelationCalc::CalcPartialAutocorrelation(Numbers({0.5, NAN, 0.1})));
    EXPECT_FALSE(TPartialAutocorrelationCalc::CalcPartialAutocorrelation(Numbers({0.5, INFINITY})));
}

}  // namespace
}  // namespace qv
