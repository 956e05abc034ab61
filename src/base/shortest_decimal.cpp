#include "base/shortest_decimal.h"

#include <array>
#include <bit>
#include <cassert>
#include <stdexcept>

// Giulietti's Schubfach method: x and the two ends of the interval of reals
// that round to it are scaled by a power of ten, each as one product with a
// 128-bit significand of that power rounded to odd, so that the decimals of
// the interval's length and the next longer one can be told apart exactly.

namespace qv {
namespace {

__extension__ typedef unsigned __int128 TWide;

// floor(log10 2^q), floor(log10 (3/4 · 2^q)) and floor(log2 10^e), exact
// for the exponents of every double (the table below checks the last; the
// tests pass every power of two, which holds each q, with its neighbours).
constexpr int FloorLog10Pow2(int q) {
    return (q * 1262611) >> 22;
}
constexpr int FloorLog10ThreeQuartersPow2(int q) {
    return (q * 1262611 - 524031) >> 22;
}
constexpr int FloorLog2Pow10(int e) {
    return (e * 1741647) >> 19;
}

// 10^e as g · 2^(FloorLog2Pow10(e) − 127) with 2^127 ≤ g < 2^128, g rounded
// up unless exact, for the powers the doubles need.
struct TPowerOfTen {
    std::uint64_t High, Low;
};
constexpr int kMinPower = -292;
constexpr int kMaxPower = 324;
constexpr int kPowerCount = kMaxPower - kMinPower + 1;

// An unsigned integer of 1280 bits, the low word first, for making the table.
constexpr int kWords = 20;
using TBig = std::array<std::uint64_t, kWords>;

constexpr int BitLength(const TBig& b) {
    for (int i = kWords - 1; i >= 0; --i)
        if (b[size_t(i)] != 0) return 64 * i + std::bit_width(b[size_t(i)]);
    return 0;
}

constexpr std::uint64_t WordAt(const TBig& b, int i) {
    return i >= 0 && i < kWords ? b[size_t(i)] : 0;
}

// The 64 bits of b from bit `from` on (bits below 0 are zeros).
constexpr std::uint64_t Bits(const TBig& b, int from) {
    const int i = from >= 0 ? from / 64 : (from - 63) / 64;
    const int shift = from - 64 * i;
    if (shift == 0) return WordAt(b, i);
    return (WordAt(b, i) >> shift) | (WordAt(b, i + 1) << (64 - shift));
}

constexpr bool AnyBitBelow(const TBig& b, int bit) {
    for (int i = 0; i < kWords && 64 * i < bit; ++i) {
        std::uint64_t word = b[size_t(i)];
        if (64 * (i + 1) > bit) word &= (std::uint64_t(1) << (bit - 64 * i)) - 1;
        if (word != 0) return true;
    }
    return false;
}

constexpr void MultiplyBy10(TBig& b) {
    std::uint64_t carry = 0;
    for (std::uint64_t& word : b) {
        const TWide product = TWide(word) * 10 + carry;
        word = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
    }
}

constexpr void DivideBy10(TBig& b) {
    TWide rest = 0;
    for (int i = kWords - 1; i >= 0; --i) {
        const TWide part = (rest << 64) | b[size_t(i)];
        b[size_t(i)] = static_cast<std::uint64_t>(part / 10);
        rest = part % 10;
    }
}

// The first 128 bits of b, rounded up unless exact (or always).
constexpr TPowerOfTen Leading(const TBig& b, bool alwaysUp) {
    const int length = BitLength(b);
    TPowerOfTen g{Bits(b, length - 64), Bits(b, length - 128)};
    if (alwaysUp || AnyBitBelow(b, length - 128)) {
        if (++g.Low == 0) ++g.High;
        if (g.High == 0) throw std::logic_error("a power of ten rounded up to 2^128");
    }
    return g;
}

constexpr std::array<TPowerOfTen, kPowerCount> kPowersOfTen = [] {
    std::array<TPowerOfTen, kPowerCount> powers{};
    TBig b{};
    b[0] = 1;
    for (int e = 0; e <= kMaxPower; ++e, MultiplyBy10(b)) {
        if (FloorLog2Pow10(e) != BitLength(b) - 1) throw std::logic_error("floor(log2 10^e)");
        powers[size_t(e - kMinPower)] = Leading(b, false);
    }
    // 10^−j from floor(2^M / 10^j), never exact.
    constexpr int kM = 64 * kWords - 1;
    b = TBig{};
    b[kWords - 1] = std::uint64_t(1) << 63;
    for (int j = 1; j <= -kMinPower; ++j) {
        DivideBy10(b);
        if (FloorLog2Pow10(-j) != BitLength(b) - 1 - kM)
            throw std::logic_error("floor(log2 10^-j)");
        powers[size_t(-j - kMinPower)] = Leading(b, true);
    }
    return powers;
}();

// g · cp / 2^128, rounded to odd.
std::uint64_t RoundToOdd(const TPowerOfTen& g, std::uint64_t cp) {
    const TWide low = TWide(g.Low) * cp;
    const TWide high = TWide(g.High) * cp + (low >> 64);
    return static_cast<std::uint64_t>(high >> 64) | (static_cast<std::uint64_t>(high) > 1 ? 1 : 0);
}

// The nearest decimal of the interval's length or one digit shorter: x =
// c · 2^q and the interval's ends, all times 4, scaled by 10^−k.
TShortestDecimal NearestDecimal(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    const int biased = static_cast<int>(bits >> 52) & 0x7FF;
    const std::uint64_t c = biased == 0 ? fraction : fraction | (std::uint64_t(1) << 52);
    const int q = biased == 0 ? -1074 : biased - 1075;

    // Ends that round to x belong to its interval when c is even.
    const std::uint64_t outside = c % 2;
    // At a power of two the next double below is half as far as the next above.
    const bool lowerCloser = fraction == 0 && biased > 1;
    const std::uint64_t cbl = 4 * c - 2 + (lowerCloser ? 1 : 0), cb = 4 * c, cbr = 4 * c + 2;
    const int k = lowerCloser ? FloorLog10ThreeQuartersPow2(q) : FloorLog10Pow2(q);
    const int h = q + FloorLog2Pow10(-k) + 1;
    const TPowerOfTen& g = kPowersOfTen[size_t(-k - kMinPower)];
    const std::uint64_t vbl = RoundToOdd(g, cbl << h);
    const std::uint64_t vb = RoundToOdd(g, cb << h);
    const std::uint64_t vbr = RoundToOdd(g, cbr << h);
    const std::uint64_t lower = vbl + outside, upper = vbr - outside;

    const std::uint64_t s = vb / 4;
    if (s >= 10) {  // at most one decimal one digit shorter lies within
        const std::uint64_t sp = s / 10;
        const bool upInside = lower <= 40 * sp, wpInside = 40 * sp + 40 <= upper;
        if (upInside != wpInside) return {.Digits = sp + (wpInside ? 1 : 0), .Exponent = k + 1};
    }
    const bool uInside = lower <= 4 * s, wInside = 4 * s + 4 <= upper;
    if (uInside != wInside) return {.Digits = s + (wInside ? 1 : 0), .Exponent = k};
    const std::uint64_t middle = 4 * s + 2;
    const bool up = vb > middle || (vb == middle && s % 2 != 0);
    return {.Digits = s + (up ? 1 : 0), .Exponent = k};
}

// The four decimal digits of 0 … 9999 as characters, the first in the lowest
// byte: two lookups make eight digits.
constexpr std::array<std::uint32_t, 10000> kFourDigits = [] {
    std::array<std::uint32_t, 10000> digits{};
    for (std::uint32_t i = 0; i < digits.size(); ++i)
        digits[i] = (0x30 + i / 1000) | (0x30 + i / 100 % 10) << 8 | (0x30 + i / 10 % 10) << 16 |
                    (0x30 + i % 10) << 24;
    return digits;
}();

// The 8 decimal digits of v < 10^8 as characters, the first in the lowest byte.
std::uint64_t EightDigits(std::uint32_t v) {
    return kFourDigits[v / 10000] | std::uint64_t(kFourDigits[v % 10000]) << 32;
}

}  // namespace

TShortestDecimal ShortestDecimal(double x) {
    TShortestDecimal d = NearestDecimal(x);
    while (d.Digits % 10 == 0 && d.Digits != 0) {
        d.Digits /= 10;
        ++d.Exponent;
    }
    d.Length = DecimalLength(d.Digits);
    return d;
}

int DecimalLength(std::uint64_t n) {
    // floor(log10 n) from the bit length, one too high at most.
    const int guess = (std::bit_width(n | 1) * 1233) >> 12;
    return guess + 1 - (guess > 0 && n < kDecimalPowers[size_t(guess)] ? 1 : 0);
}

TSeventeenDigits SeventeenDigits(std::uint64_t n) {
    static_assert(std::endian::native == std::endian::little);
    assert(n < kDecimalPowers[kMaxShortestLength]);
    // The first 8 digits, and the last 9 below 2^32.
    const std::uint64_t first = n / 1000000000;
    const auto last = static_cast<std::uint32_t>(n - first * 1000000000);
    const TDigitWord low = EightDigits(static_cast<std::uint32_t>(first));
    const TDigitWord high = EightDigits(last / 10);
    return {low | (high << 64), static_cast<char>('0' + last % 10)};
}

}  // namespace qv
