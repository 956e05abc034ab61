/*
 * Implements the text helpers as byte loops. Blank sets and ASCII case work one byte at a time.
 * UTF-8 counting and offsets skip continuation bytes. Utf8SequenceLength checks a sequence against
 * the well-formed byte ranges, and TUtf8Builder holds a high surrogate until the next unit decides
 * whether it pairs.
 */
#include "base/text.h"

#include <filesystem>
#include <utility>

namespace qv {
namespace {

// A byte that continues a UTF-8 character.
bool IsContinuation(char c) {
    // Continuation bytes are 0x80 … 0xBF, whose top two bits are 10; masking with 0xC0 keeps just
    // those bits.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

bool IsBlank(char c, TBlanks blanks) {
    // Compared as unsigned, so bytes from 0x80 up (pieces of UTF-8 characters) are never blank in
    // any set.
    const auto u = static_cast<unsigned char>(c);
    switch (blanks) {
        case TBlanks::SpaceTabLineEnd:
            return c == ' ' || c == '\t' || c == '\r' || c == '\n';
        case TBlanks::Control:
            return u <= 0x20;
        case TBlanks::ControlOrDelete:
            return u <= 0x20 || u == 0x7F;
    }
    // Reached only for a value outside the enum's named members.
    return false;
}

// Narrows the view from both ends without copying; an all-blank text gives an empty view.
std::string_view TrimBlanks(std::string_view text, TBlanks blanks) {
    while (!text.empty() && IsBlank(text.front(), blanks)) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back(), blanks)) text.remove_suffix(1);
    return text;
}

bool IsBlankText(std::string_view text, TBlanks blanks) {
    return TrimBlanks(text, blanks).empty();
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    // Sizes are compared first, so byte i of one text is matched with byte i of the other;
    // non-ASCII bytes must be equal exactly.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string LowerExtension(std::string_view path) {
    // The extension comes from std::filesystem, so "a.tar.GZ" gives ".gz" and a name that is only
    // a leading dot and letters, such as ".profile", gives none.
    return LowerAscii(std::filesystem::path(path).extension().string());
}

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    // Every character has exactly one byte that is not a continuation, so counting those counts
    // characters: "é" (C3 A9) adds 1.
    for (char c : text)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Example: in "aé" (61 C3 A9), position 1 gives byte 1, and position 2 gives the size 3.
size_t Utf8Offset(std::string_view text, size_t position) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        if (seen == position) return i;
        ++seen;
    }
    return text.size();
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // `at` must lie inside the text; the lead byte is read before any length check.
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead < 0x80) return 1;
    // C0, C1, F5 … FF and stray continuation bytes fall to the last branch, since none of them can
    // begin a well-formed sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 the second byte must be A0 or above, which refuses overlong forms; after ED it
        // must be 9F or below, which refuses the surrogates D800 … DFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 the second byte must be 90 or above, which refuses overlong forms; after F4 it
        // must be 8F or below, which keeps the code at or under U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length is checked before any byte past `at` is read, so a sequence cut off by the text's
    // end gives 0; only the second byte has a narrowed range.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

void AppendUtf8(std::string& text, unsigned code) {
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = 0xFFFD;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A pending high surrogate and a low one combine: D83D then DE00 gives 0x10000 + (0x3D << 10) +
// 0x200 = U+1F600.
void TUtf8Builder::Add(std::uint16_t unit) {
    if (fHigh && unit >= 0xDC00 && unit <= 0xDFFF) {
        AppendUtf8(fText, 0x10000 + ((fHigh - 0xD800u) << 10) + (unit - 0xDC00u));
        fHigh = 0;
        return;
    }
    // Any other unit first turns a pending high surrogate into U+FFFD, so a high one followed by a
    // non-low unit yields two characters.
    Flush();
    if (unit >= 0xD800 && unit <= 0xDBFF)
        fHigh = unit;
    else
        AppendUtf8(fText, unit);  // a lone low surrogate gives U+FFFD
}

void TUtf8Builder::Append(std::string_view utf8) {
    if (utf8.empty()) return;  // a surrogate pair may be written as two escapes in a row
    Flush();
    fText += utf8;
}

// Flushes first, so a lone high surrogate at the end still comes out as U+FFFD.
std::string TUtf8Builder::Take() {
    Flush();
    return std::move(fText);
}

// A high surrogate is never 0, so 0 in fHigh marks that none is pending.
void TUtf8Builder::Flush() {
    if (fHigh) AppendUtf8(fText, 0xFFFD);
    fHigh = 0;
}

}  // namespace qv
