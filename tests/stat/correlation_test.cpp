/*
 * Tests TStatisticCalc::CalcCorrelation, the dependence grades of TSampleCorrelation, the
 * cross-sum helpers and TPartialSum. Variables come from Numbers, where NaN writes a null item.
 * The tests pin down that a null is read as zero in the sums while still counting in n. They also
 * check that R stays within ±1 for constant, tiny or shifted data, and that empty or unequal
 * inputs give Calculated false or zero sums. Partial sums drop a remainder before splitting the
 * rest into equal parts.
 */
#include "stat/correlation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "stat/partial_sum.h"
#include "stat/statistic_calc.h"
#include "stat/variable.h"

namespace qv {
namespace {

TVariable Numbers(std::initializer_list<double> values) {
    TVariable v;
    // Every NaN becomes kNull, so a test can write a null inline; any other value is stored as a
    // number.
    for (double x : values) v.Add(std::isnan(x) ? kNull : Value(x));
    return v;
}

TEST(Correlation, FunctionalConstantAndReference) {
    // y = 2x exactly, so R must come out exactly 1 and be graded as functional.
    const TSampleCorrelation fixed =
        TStatisticCalc::CalcCorrelation(Numbers({0, 0, 3, 3}), Numbers({0, 0, 6, 6}));
    ASSERT_TRUE(fixed.Calculated);
    EXPECT_EQ(fixed.R, 1);
    EXPECT_EQ(fixed.GetDependenceText(), "Fixed (functional)");

    // A constant x has zero variance; the result is still Calculated, with R = 0 rather than a
    // division by zero.
    const TSampleCorrelation constant =
        TStatisticCalc::CalcCorrelation(Numbers({2, 2, 2, 2}), Numbers({1, 5, 2, 8}));
    ASSERT_TRUE(constant.Calculated);
    EXPECT_EQ(constant.R, 0);
    EXPECT_EQ(constant.GetDependenceText(), "No dependence");

    // R: cor(xc, yc) (tests/stat/reference/regression_reference.R).
    const TVariable x = Numbers({1.5, 2.7, 3.1, 4.9, 5.2, 6.8, 7.3, 8.1});
    const TVariable y = Numbers({2.1, 2.9, 4.4, 4.2, 6.1, 6.0, 8.3, 7.7});
    const TSampleCorrelation r = TStatisticCalc::CalcCorrelation(x, y);
    ASSERT_TRUE(r.Calculated);
    EXPECT_NEAR(r.R, 0.93923153114441127, 1e-15);
    EXPECT_EQ(r.GetDependenceText(), "Very high");

    // Moved far from 0 the data keep their correlation (the shift itself costs
    // the data about 1e-7 of their digits).
    TVariable farX, farY;
    // At 1e9 the squares reach about 1e18, where adjacent doubles lie 128 apart. Subtracting raw
    // sums there would lose the small spread, yet R must match the unshifted value within 1e-7.
    for (int i = 0; i < x.Count(); ++i) {
        farX.Add(1e9 + x.GetNumber(i));
        farY.Add(1e9 + y.GetNumber(i));
    }
    EXPECT_NEAR(TStatisticCalc::CalcCorrelation(farX, farY).R, 0.93923153114441127, 1e-7);
}

TEST(Correlation, NearlyConstantDataStayInRange) {
    // Equal values whose mean is not exactly representable, and tiny or huge
    // magnitudes: never NaN, never beyond ±1.
    const struct {
        const char* what;
        TVariable x, y;
        double r;
    } kCases[] = {
        {"constant 0.1", Numbers({0.1, 0.1, 0.1}), Numbers({1, 2, 4}), 0},
        {"both constant", Numbers({0.7, 0.7, 0.7}), Numbers({0.3, 0.3, 0.3}), 0},
        {"tiny", Numbers({1e-200, 2e-200, 3e-200}), Numbers({1e-200, 2e-200, 3e-200}), 1},
        {"opposite", Numbers({1, 2, 3}), Numbers({3, 2, 1}), -1},
    };
    // 1e-200 squared underflows to 0, yet the "tiny" case must still give 1. For every case |R|
    // may not exceed 1 after rounding.
    for (const auto& c : kCases) {
        const TSampleCorrelation r = TStatisticCalc::CalcCorrelation(c.x, c.y);
        ASSERT_TRUE(r.Calculated) << c.what;
        EXPECT_NEAR(r.R, c.r, 1e-12) << c.what;
        EXPECT_LE(std::fabs(r.R), 1.0) << c.what;
    }
}

TEST(Correlation, NullsCountInNAsZeroInTheSums) {
    // x = [null, −3, 1, 5], y = [1, 2, 3, 5]: n = 4, x̄ = 1, ȳ = 11/4,
    // Σxy = 22, Σx² = 35, Σy² = 39.
    const TSampleCorrelation r =
        TStatisticCalc::CalcCorrelation(Numbers({NAN, -3, 1, 5}), Numbers({1, 2, 3, 5}));
    ASSERT_TRUE(r.Calculated);
    // x̄ averages only the three non-null values, (−3 + 1 + 5)/3 = 1, while n = 4 counts the null.
    // The numerator is 22 − 4·1·2.75 = 11 and the denominator is √31·√8.75.
    const double mx = 1, my = 11.0 / 4;
    const double expected =
        (22 - 4 * mx * my) / (std::sqrt(35 - 4 * mx * mx) * std::sqrt(39 - 4 * my * my));
    EXPECT_NEAR(r.R, expected, 1e-14);
}

// R of long variables (values read a block at a time) with nulls among them:
// the sums add their terms item by item, as the formula reads.
TEST(Correlation, LongVariablesWithNullsSumInItemOrder) {
    for (const int n : {255, 256, 1000}) {
        TVariable x, y;
        for (int i = 0; i < n; ++i) {
            const double u = std::sin(0.37 * i) * (1 + i % 7), v = std::cos(0.11 * i) + 0.01 * i;
            // Nulls fall where i mod 17 = 3 in x and i mod 23 = 5 in y, so most rows have a null
            // on one side only; for example, i = 3 nulls only x.
            x.Add(i % 17 == 3 ? kNull : Value(u));
            y.Add(i % 23 == 5 ? kNull : Value(v));
        }
        // sx and sy are the largest magnitudes, with nulls read as 0. Dividing by them keeps every
        // scaled value within [−1, 1].
        double sx = 0, sy = 0;
        for (int i = 0; i < n; ++i) {
            sx = std::max(sx, std::fabs(x.GetValueOrZero(i)));
            sy = std::max(sy, std::fabs(y.GetValueOrZero(i)));
        }
        const double mx = x.GetMean() / sx, my = y.GetMean() / sy;
        const double px = x.GetNotNullCount(), py = y.GetNotNullCount();
        double sxx = 0, syy = 0, sxy = 0;
        // Every item is centred, nulls included, where the value 0 gives dx = −mx.
        for (int i = 0; i < n; ++i) {
            const double dx = x.GetValueOrZero(i) / sx - mx, dy = y.GetValueOrZero(i) / sy - my;
            sxx += dx * dx;
            syy += dy * dy;
            sxy += dx * dy;
        }
        // Because Σx = px·x̄, the centred sum Σ(x−x̄)(y−ȳ) equals Σxy − (px + py − n)·x̄·ȳ. Adding
        // mx·my·(px + py − 2n) turns it back into Σxy − n·x̄·ȳ; the squares are corrected the same
        // way. The scaling cancels in the ratio.
        const double expected =
            (sxy + mx * my * (px + py - 2.0 * n)) /
            (std::sqrt(sxx - 2 * (n - px) * mx * mx) * std::sqrt(syy - 2 * (n - py) * my * my));
        const TSampleCorrelation r = TStatisticCalc::CalcCorrelation(x, y);
        ASSERT_TRUE(r.Calculated) << n;
        // Exact equality: R must come from these item-by-item sums in this order, so any other
        // summation order would differ in the last bits.
        EXPECT_EQ(r.R, expected) << n;

        // A text item makes the number read throw EConvertError rather than count as a null.
        x.SetValue(n - 1, Value::Text("text"));  // a text is no number: the read raises
        EXPECT_THROW(TStatisticCalc::CalcCorrelation(x, y), EConvertError) << n;
    }
}

TEST(Correlation, UnusableInputs) {
    // Empty variables and variables of unequal length give Calculated false.
    EXPECT_FALSE(TStatisticCalc::CalcCorrelation(TVariable(), TVariable()).Calculated);
    EXPECT_FALSE(TStatisticCalc::CalcCorrelation(Numbers({1, 2}), Numbers({1, 2, 3})).Calculated);
}

// The grade uses |r|, and each boundary belongs to the lower grade. 0.3 is Low but 0.3000001 is
// Medium, 0.7 is High but 0.7000001 is Very high, and only ±1 is functional.
TEST(Correlation, DependenceGrades) {
    const struct {
        double r;
        const char* text;
    } kCases[] = {
        {0, "No dependence"},
        {0.1, "Low"},
        {-0.3, "Low"},
        {0.3000001, "Medium"},
        {0.5, "Medium"},
        {-0.6, "High"},
        {0.7, "High"},
        {0.7000001, "Very high"},
        {-0.999999, "Very high"},
        {1, "Fixed (functional)"},
        {-1, "Fixed (functional)"},
    };
    for (const auto& c : kCases) {
        // R is set directly, so the grading is tested without any data.
        TSampleCorrelation s;
        s.Calculated = true;
        s.R = c.r;
        EXPECT_EQ(s.GetDependenceText(), c.text) << c.r;
    }
}

TEST(SumHelpers, CrossSums) {
    const TVariable x = Numbers({-2, NAN, 3, 0.5});
    const TVariable y = Numbers({1, 5, NAN, 4});
    // Nulls read as 0, giving the pairs (−2,1), (0,5), (3,0) and (0.5,4).
    EXPECT_EQ(TStatisticCalc::GetSumXY(x, y), -2 + 0 + 0 + 2);
    // Σxᵖ·y: for p = 3, (−8)·1 + 0 + 0 + 0.125·4 = −7.5.
    EXPECT_EQ(TStatisticCalc::GetSumXPowerY(x, y, 2), 4 + 0 + 0 + 1);
    EXPECT_EQ(TStatisticCalc::GetSumXPowerY(x, y, 3), -8 + 0 + 0 + 0.5);
    EXPECT_EQ(TStatisticCalc::GetSumXPowerY(x, y, 0),
              1 + 5 + 0 + 4);  // a null x read as 0, 0^0 = 1
    // ln y only where y > 0; ln x · ln y only where both are.
    const TVariable a = Numbers({2, 3, NAN, 5});
    const TVariable b = Numbers({std::exp(1.0), -1, std::exp(2.0), std::exp(3.0)});
    // Σx·ln y skips y = −1. The null x adds 0·2; the sum is 2·1 + 5·3 = 17.
    EXPECT_DOUBLE_EQ(TStatisticCalc::GetSumXLnY(a, b), 2 * 1 + 0 + 0 + 5 * 3);
    // A null x, read as 0, is not positive, so its pair is skipped like the negative y.
    EXPECT_DOUBLE_EQ(TStatisticCalc::GetSumLnXLnY(a, b), std::log(2.0) + 3 * std::log(5.0));

    // For an empty pair, or for lengths 4 and 1, every helper returns 0.
    for (const auto& [p, q] : {std::pair(TVariable(), TVariable()), std::pair(x, Numbers({1}))}) {
        EXPECT_EQ(TStatisticCalc::GetSumXY(p, q), 0);
        EXPECT_EQ(TStatisticCalc::GetSumXPowerY(p, q, 1), 0);
        EXPECT_EQ(TStatisticCalc::GetSumXLnY(p, q), 0);
        EXPECT_EQ(TStatisticCalc::GetSumLnXLnY(p, q), 0);
    }
    // 1e300·1e300 overflows to infinity, and the helper then gives 0 rather than inf.
    EXPECT_EQ(TStatisticCalc::GetSumXY(Numbers({1e300, 1e300}), Numbers({1e300, 1e300})), 0);
}

TEST(PartialSum, DropsTheRemainderAndSumsEachPart) {
    TPartialSum sums(3);
    // Ten items into 3 parts: 10 mod 3 = 1 item is dropped from the start, and Input is trimmed to
    // the nine items that remain.
    Numbers({1, 2, 3, 4, 5, NAN, 7, 8, 9, 10}).CopyTo(sums.Input(), true);
    ASSERT_TRUE(sums.Calc());
    EXPECT_TRUE(sums.Calculated());
    EXPECT_EQ(sums.Remainder(), 1);
    EXPECT_EQ(sums.PartLength(), 3);
    EXPECT_EQ(sums.Input().Count(), 9);
    ASSERT_EQ(sums.Sums().Count(), 3);
    EXPECT_EQ(sums.Sums().GetNumber(0), 2 + 3 + 4);
    EXPECT_EQ(sums.Sums().GetNumber(1), 5 + 0 + 7);  // a null counts as 0
    EXPECT_EQ(sums.Sums().GetNumber(2), 8 + 9 + 10);

    // Six items into 4 parts: part length 6/4 = 1, and the 2 remaining items are dropped from the
    // end. That leaves 1…4, each its own sum.
    TPartialSum fromEnd(4);
    fromEnd.SetDropFromStart(false);
    Numbers({1, 2, 3, 4, 5, 6}).CopyTo(fromEnd.Input(), true);
    ASSERT_TRUE(fromEnd.Calc());
    EXPECT_EQ(fromEnd.Remainder(), 2);
    EXPECT_EQ(fromEnd.PartLength(), 1);
    ASSERT_EQ(fromEnd.Sums().Count(), 4);
    EXPECT_EQ(fromEnd.Sums().GetNumber(3), 4);
}

TEST(PartialSum, Failures) {
    TPartialSum tooFew(3);
    Numbers({1, 2}).CopyTo(tooFew.Input(), true);
    // Two items cannot fill 3 parts.
    EXPECT_FALSE(tooFew.Calc());
    EXPECT_FALSE(tooFew.Calculated());
    // Zero or negative part counts fail.
    for (int parts : {0, -2}) {
        TPartialSum none(parts);
        Numbers({1, 2, 3}).CopyTo(none.Input(), true);
        EXPECT_FALSE(none.Calc()) << parts;
    }
    TPartialSum overflow(1);
    Numbers({1e308, 1e308}).CopyTo(overflow.Input(), true);
    // A part sum that overflows fails the whole calculation and leaves Sums empty.
    EXPECT_FALSE(overflow.Calc());
    EXPECT_EQ(overflow.Sums().Count(), 0);
}

}  // namespace
}  // namespace qv
