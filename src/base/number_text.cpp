/*
 * Converts doubles and integers to text and back with std::to_chars and std::from_chars, which do
 * not use the process locale. Each float formatter gets a sign, a digit string without point and
 * the power of ten of its first digit from ToDecimal. It then lays those digits out itself, either
 * around a point with padding zeros or through ExponentForm as a mantissa, 'E' and a plain
 * exponent. FormatFixed rounds the 15-digit string to the wanted decimals by hand, halves away
 * from zero. Parsing trims the text, drops one leading plus and requires from_chars to consume all
 * of it.
 */
#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "base/text.h"

namespace qv {
namespace {

// A finite nonzero double as decimal digits d0 d1 d2 ... (no leading zero)
// and the power of ten of d0.
struct TDecimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// `precision` significant digits, or the shortest round-trip form when 0.
TDecimal ToDecimal(double x, int precision) {
    char buf[64];
    // With a precision, scientific to_chars keeps precision − 1 digits after the point, that is
    // precision significant digits; without one it gives the fewest that read back to x, as 1234.5
    // gives "1.2345e+03".
    auto result =
        precision > 0
            ? std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, precision - 1)
            : std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    std::string_view text(buf, static_cast<size_t>(result.ptr - buf));
    TDecimal d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    // from_chars takes no leading '+', so the exponent's plus is skipped: "e+03" yields 3 and
    // "e-04" yields −4.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    d.exponent);
    return d;
}

std::string NonFinite(double x) {
    if (std::isnan(x)) return "NAN";
    return x < 0 ? "-INF" : "INF";
}

std::string StripTrailingZeros(std::string digits) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}

// Adds one unit in the last place of a digit string; returns true on a carry out.
bool IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    // Every digit was 9 and is now 0, so a new leading 1 turns "999" into "1000"; the caller then
    // raises its exponent by one.
    digits.insert(digits.begin(), '1');
    return true;
}

std::string ExponentForm(const TDecimal& d) {
    std::string digits = StripTrailingZeros(d.digits);
    std::string out = d.negative ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += 'E';
    out += std::to_string(d.exponent);
    return out;
}

}  // namespace

std::string FormatFloat(double x) {
    if (!std::isfinite(x)) return NonFinite(x);
    if (x == 0) return "0";
    const TDecimal d = ToDecimal(x, 0);
    const double magnitude = std::fabs(x);
    // Outside 0.01 up to 1E8 the exponent form is used: 0.005 has digits "5" and exponent −3,
    // giving "5E-3".
    if (magnitude < 0.01 || magnitude >= 1e8) return ExponentForm(d);

    std::string out = d.negative ? "-" : "";
    const std::string& digits = d.digits;
    const int pointAt = d.exponent + 1;  // digits before the decimal point
    // 0.05 gives digits "5", exponent −2, pointAt −1 and ".05" with no leading zero; 1200 gives
    // "12" padded to "1200"; 12.5 splits into "12.5".
    if (pointAt <= 0) {
        out += '.';
        out.append(static_cast<size_t>(-pointAt), '0');
        out += digits;
    } else if (static_cast<size_t>(pointAt) >= digits.size()) {
        out += digits;
        out.append(static_cast<size_t>(pointAt) - digits.size(), '0');
    } else {
        out.append(digits, 0, static_cast<size_t>(pointAt));
        out += '.';
        out.append(digits, static_cast<size_t>(pointAt));
    }
    return out;
}

std::string FormatFixed(double x, int decimals) {
    if (!std::isfinite(x)) return NonFinite(x);
    if (decimals < 0) decimals = 0;
    constexpr int kPrecision = 15;
    if (x == 0) return decimals > 0 ? "0." + std::string(static_cast<size_t>(decimals), '0') : "0";

    TDecimal d = ToDecimal(x, kPrecision);
    // From 1E15 up, 15 digits cannot hold every integer digit, so the exponent form is used
    // instead.
    if (d.exponent >= kPrecision) return ExponentForm(d);

    // Round the 15 significant digits to `decimals` places, halves away from zero.
    const int keep = d.exponent + 1 + decimals;
    std::string digits;
    int exponent = d.exponent;
    // keep is how many of the 15 digits stay; below 0 even the first digit lies more than one
    // place past the last decimal, so the value rounds to zero.
    if (keep < 0) {
        digits = "0";
        exponent = 0;
    } else if (keep >= kPrecision) {
        digits = d.digits + std::string(static_cast<size_t>(keep - kPrecision), '0');
    } else {
        // With keep 0 the first digit is the one just past the last decimal: 0.006 with 2 decimals
        // has digits "6" at exponent −3, rounds up to "1" at exponent −2 and is written "0.01".
        digits = d.digits.substr(0, static_cast<size_t>(keep));
        const bool roundUp = d.digits[static_cast<size_t>(keep)] >= '5';
        if (digits.empty()) {
            digits.assign(1, roundUp ? '1' : '0');
            if (roundUp)
                ++exponent;
            else
                exponent = 0;
        } else if (roundUp && IncrementDigits(digits)) {
            ++exponent;
        }
    }
    const bool allZero = digits.find_first_not_of('0') == std::string::npos;
    // A value that rounds to zero is written by the zero case, so −0.0004 with 2 decimals gives
    // "0.00" without a sign.
    if (allZero) return FormatFixed(0.0, decimals);

    // digits now stand for d0.d1d2... x 10^exponent with exactly `decimals` fraction digits
    // (or one more leading digit after a carry).
    const int intDigits = exponent + 1;
    std::string intPart, fracPart;
    if (intDigits <= 0) {
        intPart = "0";
        fracPart = std::string(static_cast<size_t>(-intDigits), '0') + digits;
    } else {
        if (static_cast<size_t>(intDigits) > digits.size())
            digits.append(static_cast<size_t>(intDigits) - digits.size(), '0');
        intPart = digits.substr(0, static_cast<size_t>(intDigits));
        fracPart = digits.substr(static_cast<size_t>(intDigits));
    }
    fracPart.resize(static_cast<size_t>(decimals), '0');
    std::string out = d.negative ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + fracPart;
    return out;
}

std::string FormatGeneral(double x) {
    return FormatSignificant(x, 15);
}

std::string FormatSignificant(double x, int digits) {
    if (!std::isfinite(x)) return NonFinite(x);
    if (x == 0) return "0";
    TDecimal d = ToDecimal(x, digits);
    d.digits = StripTrailingZeros(d.digits);
    // Exponent form below 1E-4 and from 1E15; rounding already happened in to_chars, so 9.9999996
    // at 6 digits arrives as digits "1" with exponent 1 and prints "10".
    if (d.exponent < -4 || d.exponent >= 15) return ExponentForm(d);
    std::string out = d.negative ? "-" : "";
    // 0.0123 has exponent −2, so one zero follows "0." before the digits: "0.0123".
    if (d.exponent < 0) {
        out += "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    } else if (static_cast<size_t>(d.exponent) + 1 >= d.digits.size()) {
        out += d.digits + std::string(static_cast<size_t>(d.exponent) + 1 - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, static_cast<size_t>(d.exponent) + 1) + "." +
               d.digits.substr(static_cast<size_t>(d.exponent) + 1);
    }
    return out;
}

std::string FormatInt(long long x) {
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, result.ptr);
}

std::string OrdinalText(long long x) {
    // The suffix comes from the last two digits of the magnitude: 11, 12, 13 and 111 take "th", 21
    // takes "st", and −2 gives "-2nd".
    const long long last2 = (x < 0 ? -x : x) % 100, last = last2 % 10;
    const char* suffix = "th";
    if (last2 < 11 || last2 > 13) {
        if (last == 1) suffix = "st";
        if (last == 2) suffix = "nd";
        if (last == 3) suffix = "rd";
    }
    return FormatInt(x) + suffix;
}

namespace {

std::string_view WithoutPlus(std::string_view text) {
    // from_chars takes no leading '+', so one is removed; "+-5" keeps its '+' so that it still
    // fails, and a lone "+" is left to fail too.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<double> ParseFloat(std::string_view text) {
    text = WithoutPlus(TrimBlanks(text));
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects text not read to its end ("1.5x"), out-of-range results ("1e400") and the infinities
    // and NaN that from_chars reads from "inf" or "nan".
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long long> ParseInt(std::string_view text) {
    text = WithoutPlus(TrimBlanks(text));
    if (text.empty()) return std::nullopt;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value beyond long long gives result_out_of_range and so nothing; "1.5" also fails, as the
    // read stops at the point.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace qv
