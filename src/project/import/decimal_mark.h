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
// The same into `number`, the text left as it is; `number` is undefined
// when the text is no number. For many cells with one buffer.
bool NumberTextWithMark(std::string_view text, std::string_view mark, std::string& number);

}  // namespace qv
