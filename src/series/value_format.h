#pragma once

// The one rule by which values are shown, and the parser of typed numbers.

#include <string>
#include <string_view>

#include "stat/value.h"

namespace qv {

// A null gives `nullText`, a text is returned as it is, a number is written
// fixed-point with 15 significant digits and `decimals` decimals (clamped to 0…15).
std::string FormatValue(const Value& value, std::string_view nullText, int decimals);

// True when `text` reads as a number; otherwise the other decimal mark is
// tried ("." for "," and the reverse) and the changed text kept when it reads.
// "nan", "inf" and hexadecimal forms are not numbers.
bool NormalizeNumberText(std::string& text);

// Whether `text`, trimmed and lower-cased, is the null text.
bool IsNullText(std::string_view text, std::string_view nullText);

}  // namespace qv
