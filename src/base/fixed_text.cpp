#include "base/fixed_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace qv {
namespace {

constexpr int kPrecision = 15;

char* Copy(char* out, const char* text) {
    const size_t size = std::strlen(text);
    std::memcpy(out, text, size);
    return out + size;
}

char* Zeros(char* out, int count) {
    if (count <= 0) return out;
    std::memset(out, '0', static_cast<size_t>(count));
    return out + count;
}

char* Digits(char* out, const char* digits, int count) {
    std::memcpy(out, digits, static_cast<size_t>(count));
    return out + count;
}

char* Zero(char* out, int decimals) {
    *out++ = '0';
    if (decimals == 0) return out;
    *out++ = '.';
    return Zeros(out, decimals);
}

// x rounded to kPrecision significant digits, as FormatFixed rounds it.
struct TFixedDigits {
    bool negative = false;
    char digits[kPrecision + kMaxFixedDecimals + 2];
    int count = 0;
    int exponent = 0;  // the power of ten of digits[0]
};

__extension__ typedef unsigned __int128 TWide;

// 10^0 … 10^22.
constexpr auto kPowersOfTen = [] {
    std::array<TWide, 23> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();
constexpr std::uint64_t kSignificandEnd = 1000000000000000;  // 10^15: 16 digits

// x's 15 significant digits as an integer, and the power of ten of the first.
struct TSignificand {
    std::uint64_t digits = 0;  // 10^14 … 10^15 − 1
    int exponent = 0;
};

// The digits as to_chars rounds them (to nearest, ties to even), by integer
// arithmetic, from 1E-6 up to 1E15 (beyond, nothing): with |x| = m / 2^shift, the
// significand is m · 10^(14 − exponent) / 2^shift rounded, below 10^15.
std::optional<TSignificand> SignificandInRange(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude >= 1e-6 && magnitude < 1e15)) return std::nullopt;
    // magnitude = m / 2^shift, a normal double here.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int shift = 1075 - static_cast<int>(bits >> 52);  // 3 … 72
    const TWide half = TWide(1) << (shift - 1);
    // floor(log10 2^(52 − shift)) (78913 / 2^18 is log10 2 closely enough for
    // every double): floor(log10 magnitude) or one below it.
    int exponent = ((52 - shift) * 78913) >> 18;
    for (; exponent < kPrecision; ++exponent) {
        const TWide scaled = m * kPowersOfTen[size_t(kPrecision - 1 - exponent)];
        const TWide rest = scaled & (2 * half - 1);
        auto significand = static_cast<std::uint64_t>(scaled >> shift);
        if (rest > half || (rest == half && significand % 2 == 1)) ++significand;
        // From the true exponent on, the significand has its 15 digits.
        if (significand < kSignificandEnd) return TSignificand{significand, exponent};
    }
    return std::nullopt;
}

bool ToDigitsInRange(double x, TFixedDigits& d) {
    const std::optional<TSignificand> s = SignificandInRange(x);
    if (!s) return false;
    d.negative = x < 0;
    d.exponent = s->exponent;
    d.count = kPrecision;
    std::to_chars(d.digits, d.digits + kPrecision, s->digits);
    return true;
}

TFixedDigits ToDigits(double x) {
    TFixedDigits d;
    if (ToDigitsInRange(x, d)) return d;
    char text[32];
    const char* end =
        std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, kPrecision - 1)
            .ptr;
    const char* p = text;
    d.negative = *p == '-';
    if (d.negative) ++p;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits[d.count++] = *p;
    ++p;
    std::from_chars(p + (*p == '+' ? 1 : 0), end, d.exponent);
    return d;
}

char* ExponentForm(char* out, const TFixedDigits& d) {
    int count = d.count;
    while (count > 1 && d.digits[count - 1] == '0') --count;
    if (d.negative) *out++ = '-';
    *out++ = d.digits[0];
    if (count > 1) {
        *out++ = '.';
        out = Digits(out, d.digits + 1, count - 1);
    }
    *out++ = 'E';
    return std::to_chars(out, out + 8, d.exponent).ptr;
}

// Keeps the digits down to `decimals` decimals, halves away from zero.
void RoundToDecimals(TFixedDigits& d, int decimals) {
    const int keep = d.exponent + 1 + decimals;
    if (keep >= d.count) {
        d.count = Zeros(d.digits + d.count, keep - d.count) - d.digits;
        return;
    }
    const bool roundUp = keep >= 0 && d.digits[keep] >= '5';
    d.count = keep > 0 ? keep : 0;
    if (!roundUp) return;
    int i = d.count;
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i > 0) {
        ++d.digits[i - 1];
        return;
    }
    // A carry out of the first digit (or a first digit made by rounding up).
    std::memmove(d.digits + 1, d.digits, static_cast<size_t>(d.count));
    d.digits[0] = '1';
    ++d.count;
    ++d.exponent;
}

// The 15 digits rounded to `decimals` decimals (halves away from zero) and
// written, all in integers: the digits kept, q, are the text's without its
// point. Nothing when q would not fit in 64 bits (many decimals) or nothing is
// kept (those go the way of the digit text).
char* WriteRounded(char* out, bool negative, const TSignificand& s, int decimals) {
    const int keep = s.exponent + 1 + decimals;  // digits kept of the 15
    if (keep <= 0 || keep > kPrecision + 4) return nullptr;
    std::uint64_t q = s.digits;
    if (keep < kPrecision) {
        const auto dropped = static_cast<std::uint64_t>(kPowersOfTen[size_t(kPrecision - keep)]);
        const bool roundUp = s.digits % dropped >= dropped / 2;
        q = s.digits / dropped + (roundUp ? 1 : 0);
    } else {
        q *= static_cast<std::uint64_t>(kPowersOfTen[size_t(keep - kPrecision)]);
    }
    const auto scale = static_cast<std::uint64_t>(kPowersOfTen[size_t(decimals)]);
    if (negative) *out++ = '-';
    out = std::to_chars(out, out + 20, q / scale).ptr;
    if (decimals == 0) return out;
    *out++ = '.';
    std::uint64_t fraction = q % scale;
    for (int i = decimals - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return out + decimals;
}

}  // namespace

char* WriteFixed(char* out, double x, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxFixedDecimals);
    if (std::isnan(x)) return Copy(out, "NAN");
    if (std::isinf(x)) return Copy(out, x < 0 ? "-INF" : "INF");
    if (x == 0) return Zero(out, decimals);
    if (const std::optional<TSignificand> s = SignificandInRange(x))
        if (char* end = WriteRounded(out, x < 0, *s, decimals)) return end;
    TFixedDigits d = ToDigits(x);
    if (d.exponent >= kPrecision) return ExponentForm(out, d);
    RoundToDecimals(d, decimals);
    // The leading digit is never 0: no digit kept means that x rounds to 0.
    if (d.count == 0) return Zero(out, decimals);

    // The digits are now the integer digits then exactly `decimals` decimals,
    // save the zeros between the point and a first digit below 0.1.
    if (d.negative) *out++ = '-';
    const int intDigits = d.exponent + 1;
    if (intDigits <= 0) {
        *out++ = '0';
        *out++ = '.';
        out = Zeros(out, -intDigits);
    } else {
        out = Digits(out, d.digits, intDigits);
        if (decimals > 0) *out++ = '.';
    }
    return Digits(out, d.digits + std::max(intDigits, 0), d.count - std::max(intDigits, 0));
}

}  // namespace qv
