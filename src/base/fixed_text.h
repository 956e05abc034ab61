#pragma once

// FormatFixed's text written into a buffer of chars, for the long tables of
// the reports: no string is made per number.

namespace qv {

constexpr int kMaxFixedDecimals = 15;
// Room for any text WriteFixed writes.
constexpr int kFixedTextSize = 48;

// Writes FormatFixed(x, decimals) at `out` and returns the end of the text;
// `decimals` is clamped to 0 … kMaxFixedDecimals.
char* WriteFixed(char* out, double x, int decimals);

}  // namespace qv
