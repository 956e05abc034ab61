#pragma once

// Byte-level text helpers shared by every layer: blanks, ASCII letter case,
// file extensions and UTF-8 character positions. Bytes outside ASCII are
// never changed, so UTF-8 text passes through intact.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Which bytes count as blank. The sets differ on purpose: each caller keeps
// the set its files and clipboard texts were written with.
enum class TBlanks {
    SpaceTabLineEnd,  // ' ', '\t', '\r', '\n'
    Control,          // every byte up to and including ' ' (0x00-0x20)
    ControlOrDelete,  // Control and DEL (0x7F)
};

bool IsBlank(char c, TBlanks blanks = TBlanks::SpaceTabLineEnd);
// The text without its leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text, TBlanks blanks = TBlanks::SpaceTabLineEnd);
// True when the text is empty or holds blanks only.
bool IsBlankText(std::string_view text, TBlanks blanks = TBlanks::SpaceTabLineEnd);

// ASCII letters mapped, every other byte kept.
char LowerAscii(char c);
char UpperAscii(char c);
std::string LowerAscii(std::string_view text);
// Equal when the texts differ only in the case of ASCII letters.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

// The extension of a path with its dot (".txt"), ASCII-lowered; empty
// without one. The path is taken as it is, blanks included.
std::string LowerExtension(std::string_view path);

// The number of UTF-8 characters in the text (a stray byte counts as one).
size_t Utf8Length(std::string_view text);
// The byte offset of the character at the 0-based character position; the
// text's size when the text is shorter.
size_t Utf8Offset(std::string_view text, size_t position);

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none
// (a stray byte, an overlong form, a surrogate or a code above U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Appends the UTF-8 form of the code point `code` (at most U+10FFFF; a
// surrogate or a larger value gives U+FFFD).
void AppendUtf8(std::string& text, unsigned code);

// UTF-16 code units (and UTF-8 pieces between them) to UTF-8; an unpaired
// surrogate becomes U+FFFD.
class TUtf8Builder {
  public:
    void Add(std::uint16_t unit);
    void Append(std::string_view utf8);
    std::string Take();

  private:
    void Flush();
    std::string fText;
    std::uint16_t fHigh = 0;
};

}  // namespace qv
