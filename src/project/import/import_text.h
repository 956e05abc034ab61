#pragma once

// Small text helpers of the import: blanks, letter case, UTF-8 character
// positions and file extensions.

#include <string>
#include <string_view>

namespace qv {

// Blanks are spaces, tabs and line ends.
std::string_view TrimBlanks(std::string_view text);
bool IsBlankText(std::string_view text);
// ASCII letters lowered, every other byte kept.
std::string LowerAscii(std::string_view text);
// The lower-cased extension of a path with its dot (".txt"), blanks around
// the path removed; empty without one.
std::string LowerExtension(std::string_view path);
// The number of UTF-8 characters in the text (a stray byte counts as one).
size_t Utf8Length(std::string_view text);
// The byte offset of the character at the 0-based character position; the
// text's size when the text is shorter.
size_t Utf8Offset(std::string_view text, size_t position);

}  // namespace qv
