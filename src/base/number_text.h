#pragma once

// Numbers to text and back without the process locale: a desktop set to a
// comma locale must still write "1.5" into files and read it back.

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The file form of a float: as few significant digits as read back to the
// same double, no leading zero (".5"), "E" form below 0.01 and from 1E8 up
// ("5E-3", "1.23456789E8"), 0 as "0". Non-finite values give "NAN", "INF", "-INF".
std::string FormatFloat(double x);

// Fixed-point text with `decimals` decimals after rounding to 15 significant
// digits (halves away from zero), "." as separator, no thousands separator.
// Magnitudes with more than 15 integer digits use the "E" form.
std::string FormatFixed(double x, int decimals);

// General form with up to 15 significant digits: "0.35", "1995", "1E-5",
// "1.5E20" (exponent form below 1E-4 and from 1E15).
std::string FormatGeneral(double x);
// The general form rounded to `digits` significant digits (1 … 15):
// FormatSignificant(0.000123456789, 6) is "0.000123457".
std::string FormatSignificant(double x, int digits);

std::string FormatInt(long long x);
// An English ordinal: "0th", "1st", "2nd", "3rd", "4th", "11th", "22nd".
std::string OrdinalText(long long x);

// Whole-text parse: surrounding blanks and a leading "+" are allowed, "." is
// the only decimal mark, ".5" and "5E-3" are read. Non-finite results and any
// trailing text give nothing.
std::optional<double> ParseFloat(std::string_view text);
std::optional<long long> ParseInt(std::string_view text);

}  // namespace qv
