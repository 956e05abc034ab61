#pragma once

// Reading the number of a cell with a chosen decimal mark.

#include <string>
#include <string_view>

namespace qv {

// Rewrites a number cell into the "." form and says whether it is a number.
// With `mark` empty either "." or "," is the decimal mark (as
// NormalizeNumberText). With "." or "," the other character may only group
// the digits before the mark in threes ("1.234,5" with ",", "1,234.5" with
// "."), and is dropped; any other use makes the cell no number. A cell that
// is no number is left as it was.
bool NormalizeNumberWithMark(std::string& text, std::string_view mark);

}  // namespace qv
