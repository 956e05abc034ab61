#include "base/text.h"

#include <filesystem>

namespace qv {
namespace {

// A byte that continues a UTF-8 character.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

bool IsBlank(char c, TBlanks blanks) {
    const auto u = static_cast<unsigned char>(c);
    switch (blanks) {
        case TBlanks::SpaceTabLineEnd:
            return c == ' ' || c == '\t' || c == '\r' || c == '\n';
        case TBlanks::Control:
            return u <= 0x20;
        case TBlanks::ControlOrDelete:
            return u <= 0x20 || u == 0x7F;
    }
    return false;
}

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
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string LowerExtension(std::string_view path) {
    return LowerAscii(std::filesystem::path(path).extension().string());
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
        if (seen == position) return i;
        ++seen;
    }
    return text.size();
}

}  // namespace qv
