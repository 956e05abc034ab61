#pragma once

// How a value is written into the texts the library makes (test decisions and
// reports): a null as the null text, a text as it is, a number in fixed-point
// form with the chosen number of decimals and "." as decimal mark. The
// defaults are those of a fresh settings file.

#include <optional>
#include <string>
#include <string_view>

#include "base/fixed_text.h"
#include "stat/value.h"

namespace qv {

class TVariable;

struct TValueFormat {
    int DecimalNumberCount = 4;
    std::string NullValue = "<null>";
};

// A number is written with 15 significant digits and DecimalNumberCount decimals, clamped to 0…15.
std::string FormatValue(const Value& value, const TValueFormat& format);
// FormatValue's text of the variable's item `index` (0 … Count−1), appended to
// `out`; a number makes no string of its own, for the long tables of reports.
void AppendValueText(std::string& out, const TVariable& variable, int index,
                     const TValueFormat& format);
// Room WriteNumberText needs.
inline constexpr int kNumberTextSize = kFixedTextSize;
// FormatValue's text of the variable's item `index` when it is a number,
// written at `out` (no string made): its end, or nullptr for an item that is
// no number or none at all (its text is then AppendValueText's).
char* WriteNumberText(char* out, const TVariable& variable, int index, const TValueFormat& format);

// True when `text` reads as a number; otherwise the other decimal mark is
// tried ("." for "," and the reverse) and the changed text kept when it reads.
// "nan", "inf" and hexadecimal forms are not numbers.
bool NormalizeNumberText(std::string& text);
// The number NormalizeNumberText makes of the text, read without changing it.
std::optional<double> NormalizedNumber(std::string_view text);

// Whether `text`, trimmed and lower-cased, is the null text.
bool IsNullText(std::string_view text, std::string_view nullText);

}  // namespace qv
