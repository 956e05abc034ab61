/*
 * Checks ShortestDecimal against the digits and exponent taken from std::to_chars's shortest
 * scientific text, over hard boundaries and random doubles. It also checks DecimalLength on every
 * power of ten and SeventeenDigits, whose two parts are joined into 17 characters.
 */
#include "base/shortest_decimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The digits and exponent of std::to_chars's shortest text, the reference.
TShortestDecimal Reference(double x) {
    char text[64];
    const char* const end =
        std::to_chars(text, text + sizeof text, x, std::chars_format::scientific).ptr;
    TShortestDecimal d;
    int count = 0;
    const char* p = text;
    // Gathers every mantissa digit but the point, counting them to move the exponent onto the last
    // digit.
    for (; *p != 'e'; ++p)
        if (*p != '.') {
            d.Digits = 10 * d.Digits + static_cast<std::uint64_t>(*p - '0');
            ++count;
        }
    int exponent = 0;
    // Skips the e, and a plus sign as well, which std::from_chars does not accept.
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    // For example 1.25e+02 gives digits 125, count 3 and exponent 2 − 2 = 0, so 125 × 10^0.
    d.Exponent = exponent - (count - 1);
    return d;
}

void ExpectAsReference(double x) {
    const TShortestDecimal ours = ShortestDecimal(x), reference = Reference(x);
    ASSERT_EQ(ours.Digits, reference.Digits) << std::hexfloat << x;
    ASSERT_EQ(ours.Exponent, reference.Exponent) << std::hexfloat << x;
    // The stored length must agree with the digit count of the digits found.
    ASSERT_EQ(ours.Length, DecimalLength(ours.Digits));
}

double FromBits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}

// The doubles where the interval's ends are hard: every power of two (its
// lower neighbour is half as far) and every power of ten, each with its
// neighbours; the smallest subnormals; the largest double.
TEST(ShortestDecimal, BoundariesAsToChars) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> cases;
    // Powers of two from the smallest subnormal up to the largest exponent.
    for (int e = -1074; e <= 1023; ++e) cases.push_back(std::ldexp(1.0, e));
    for (int e = -323; e <= 308; ++e)
        cases.push_back(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr));
    // Walks a copy, since pushing neighbours onto cases while looping over it would invalidate the
    // loop's iterators.
    for (const double x : std::vector<double>(cases)) {
        cases.push_back(std::nextafter(x, 0.0));
        cases.push_back(std::nextafter(x, inf));
    }
    // Bit patterns 1 to 2000 are the smallest positive subnormals.
    for (std::uint64_t c = 1; c <= 2000; ++c) cases.push_back(FromBits(c));
    cases.push_back(std::numeric_limits<double>::max());
    // Neighbours can be zero or infinity, such as the one below the smallest subnormal, and are
    // skipped.
    for (const double x : cases)
        if (x > 0 && std::isfinite(x)) ExpectAsReference(x);
}

// Random doubles of every magnitude, doubles of ordinary size, and short
// decimals (where the digits one shorter are found, and trailing zeros go).
TEST(ShortestDecimal, RandomDoublesAsToChars) {
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 300000; ++i) {
        // Clearing the sign bit keeps draws non-negative; zero and the all-ones exponent (infinity
        // and NaN) are filtered out below.
        const double x = FromBits(random() & 0x7FFFFFFFFFFFFFFFull);
        if (std::isfinite(x) && x > 0) ExpectAsReference(x);
    }
    std::uniform_real_distribution<double> ordinary(0, 1e4);
    for (int i = 0; i < 300000; ++i) ExpectAsReference(ordinary(random));
    std::uniform_int_distribution<int> digits(1, 99999), exponent(-320, 300);
    for (int i = 0; i < 100000; ++i) {
        const std::string text =
            std::to_string(digits(random)) + "e" + std::to_string(exponent(random));
        const double x = std::strtod(text.c_str(), nullptr);
        // Low exponents can underflow to zero and are skipped.
        if (x > 0 && std::isfinite(x)) ExpectAsReference(x);
    }
}

TEST(ShortestDecimal, LengthsAndDigits) {
    EXPECT_EQ(DecimalLength(0), 1);
    std::uint64_t power = 1;
    // Both ends of each length are checked, up to 10^19 − 1, which still fits in 64 bits.
    for (int length = 1; length <= 19; ++length, power *= 10) {
        EXPECT_EQ(DecimalLength(power), length);
        EXPECT_EQ(DecimalLength(10 * power - 1), length);
    }
    // The largest 64-bit value, 18446744073709551615, has 20 digits.
    EXPECT_EQ(DecimalLength(std::numeric_limits<std::uint64_t>::max()), 20);

    const auto seventeen = [](std::uint64_t n) {
        const TSeventeenDigits digits = SeventeenDigits(n);
        char text[kMaxShortestLength];
        std::memcpy(text, &digits.First16, sizeof digits.First16);
        // The 16 leading characters come from First16's bytes and the 17th from Last, so the texts
        // compared are 17 characters long.
        text[16] = digits.Last;
        return std::string(text, sizeof text);
    };
    EXPECT_EQ(seventeen(12345678901234567), "12345678901234567");
    EXPECT_EQ(seventeen(99999999999999999), "99999999999999999");
    EXPECT_EQ(seventeen(10000000000000000), "10000000000000000");
    // Shorter numbers are padded with leading zeros to 17 digits.
    EXPECT_EQ(seventeen(1200000000), "00000001200000000");
    EXPECT_EQ(seventeen(7), "00000000000000007");
    std::mt19937_64 random(17);
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t n = random() % kDecimalPowers[kMaxShortestLength];
        const std::string text = std::to_string(n);
        ASSERT_EQ(seventeen(n), std::string(17 - text.size(), '0') + text);
    }
}

}  // namespace
}  // namespace qv
