/*
 * Trims blanks, lowers ASCII letters, takes a path's lowered extension, and counts or locates
 * UTF-8 characters. Lengths and offsets work by skipping continuation bytes, so only lead bytes
 * and single-byte characters are counted.
 */
#include "project/import/import_text.h"

#include <filesystem>

namespace qv {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A byte that continues a UTF-8 character.
bool IsContinuation(char c) {
    // The top two bits 10 mark a continuation byte: 0xA9 & 0xC0 is 0x80, while any ASCII or lead
    // byte gives 0x00, 0x40 or 0xC0.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsBlankText(std::string_view text) {
    return TrimBlanks(text).empty();
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string LowerExtension(std::string_view path) {
    // Blanks are trimmed first, since a trailing space or line end would otherwise end up inside
    // the extension.
    const std::filesystem::path p{std::string(TrimBlanks(path))};
    return LowerAscii(p.extension().string());
}

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if (!IsContinuation(c)) ++n;
    return n;
}

size_t Utf8Offset(std::string_view text, size_t position) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        // Only lead bytes advance `seen`, so in "aé b" position 2 gives byte 3: 'a' is at 0, 'é'
        // takes 1 and 2, and the space is at 3.
        if (seen == position) return i;
        ++seen;
    }
    return text.size();
}

}  // namespace qv
