#include "base/fixed_text.h"

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "base/number_text.h"

namespace qv {
namespace {

std::string Fixed(double x, int decimals) {
    char text[kFixedTextSize];
    return std::string(text, WriteFixed(text, x, decimals));
}

// FormatFixed is the reference: every decimal count gives its very text.
void ExpectAsFormatFixed(double x) {
    for (int decimals = 0; decimals <= kMaxFixedDecimals; ++decimals)
        ASSERT_EQ(Fixed(x, decimals), FormatFixed(x, decimals))
            << std::hexfloat << x << " with " << decimals << " decimals";
}

TEST(WriteFixed, HardValuesAsFormatFixed) {
    // Zeros and halves at a last decimal.
    for (double x : {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, 0.05, 0.15, 0.25, 2.675, -2.675, 1.005})
        ExpectAsFormatFixed(x);
    // Negatives that round to zero, and other small values.
    for (double x : {0.00005, 0.000049999999, -0.00005, -0.000049, -0.004, 0.0004, 0.006})
        ExpectAsFormatFixed(x);
    // 9s that carry into a new first digit.
    for (double x : {9.995, 9.9995, 99999.99995, 0.95, -0.95, 0.999999999999999, 9.99999999999999,
                     99999999999999.95, 99999999999999.99})
        ExpectAsFormatFixed(x);
    // 15 integer digits and beyond: the E form.
    for (double x : {999999999999999.0, 999999999999999.4, 999999999999999.5, 1e14, 1e15, -1e15,
                     1234567890123456.0, 1e16, 1.5e20, 1e100, -1.25e300, DBL_MAX})
        ExpectAsFormatFixed(x);
    // Tiny values, down to the smallest double.
    for (double x : {DBL_MIN, -DBL_MIN, DBL_TRUE_MIN, 1e-100, 1e-15, 1e-16, 5e-16, 4.9999999e-16,
                     0.000001, 0.00000123456789012345, 9.999999999999995e-7, 1e-5})
        ExpectAsFormatFixed(x);
    // Halfway between two numbers of 15 digits (to the even one).
    for (double x : {123456789012345.5, 123456789012344.5, 12345678901234.25, 12345678901234.75,
                     1234567890123.125, 1234567890123.375})
        ExpectAsFormatFixed(x);
    // Ordinary values, and results of arithmetic with 16 or 17 digits.
    for (double x : {1.0, -7.0, 123.456, 1234567.891, 100008.0, 5100.36475, 0.12344999999999999,
                     0.1234500000000001, 0.1 + 0.2, 2.0 / 3.0, -2.0 / 3.0, 1e-6 / 3})
        ExpectAsFormatFixed(x);
    // The neighbours of edges.
    for (double x : {0.5, 1e15, 0.000001}) {
        ExpectAsFormatFixed(std::nextafter(x, 0.0));
        ExpectAsFormatFixed(std::nextafter(x, INFINITY));
    }
}

TEST(WriteFixed, NonFiniteAsFormatFixed) {
    for (double x : {NAN, -NAN, INFINITY, -INFINITY}) ExpectAsFormatFixed(x);
    EXPECT_EQ(Fixed(-INFINITY, 2), "-INF");
}

TEST(WriteFixed, ClampsTheDecimals) {
    EXPECT_EQ(Fixed(1.5, -3), "2");
    EXPECT_EQ(Fixed(0.1, 40), FormatFixed(0.1, kMaxFixedDecimals));
}

// Values of every magnitude, and values that lie at a half of the last
// decimal shown (k + 0.5 units) or one unit of the double beside it.
TEST(WriteFixed, RandomValuesAsFormatFixed) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-20, 20);
    std::uniform_int_distribution<long long> units(-100000000, 100000000);
    std::uniform_int_distribution<int> decimals(0, 8);
    for (int i = 0; i < 3000; ++i) {
        ExpectAsFormatFixed(mantissa(random) * std::pow(10.0, exponent(random)));
        const double half =
            (static_cast<double>(units(random)) + 0.5) / std::pow(10.0, decimals(random));
        ExpectAsFormatFixed(half);
        ExpectAsFormatFixed(std::nextafter(half, INFINITY));
        ExpectAsFormatFixed(std::nextafter(half, -INFINITY));
    }
}

// Values exactly halfway between two numbers of 15 significant digits: the
// rounding to the digits takes the even one. a / 2^q = a · 5^q / 10^q has the
// digits of a · 5^q, the last a 5 when a is odd: 16 digits when a · 5^q has.
TEST(WriteFixed, TiesAtTheFifteenthDigitAsFormatFixed) {
    constexpr long long kLow = 1000000000000000, kHigh = 10 * kLow;  // 16 digits
    std::mt19937_64 random(13);
    std::uniform_int_distribution<int> places(1, 22);
    for (int i = 0; i < 3000; ++i) {
        const int q = places(random);
        long long five = 1;
        for (int j = 0; j < q; ++j) five *= 5;
        const long long lowest = (kLow + five - 1) / five, highest = (kHigh - 1) / five;
        long long a = std::uniform_int_distribution<long long>(lowest, highest)(random) | 1;
        if (a > highest) a -= 2;
        const double tie = std::ldexp(static_cast<double>(a), -q);
        ExpectAsFormatFixed(i % 2 == 0 ? tie : -tie);
    }
}

}  // namespace
}  // namespace qv
