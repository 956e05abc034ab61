/*
 * Provides gtest checks that compare numbers with reference values by relative error, singly or as
 * series of equal length.
 */
#pragma once

// Checks that numbers agree with reference values to a relative tolerance.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qv {

// Passes when |actual − expected| ≤ tolerance·|expected|, so an expected 0 needs an exact 0.
inline void ExpectRelative(double actual, double expected, double tolerance,
                           const std::string& what) {
    EXPECT_LE(std::fabs(actual - expected), tolerance * std::fabs(expected))
        << what << ": " << actual << " against " << expected;
}

// A length mismatch stops the test, and each item is labelled from 1.
inline void ExpectSeries(const std::vector<double>& actual, const std::vector<double>& expected,
                         double tolerance, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectRelative(actual[i], expected[i], tolerance, what + " " + std::to_string(i + 1));
}

}  // namespace qv
