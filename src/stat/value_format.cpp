/*
 * Writes values as text for reports and reads numbers typed with either decimal mark. Numbers are
 * written by the fixed-point writers from base. AppendValueText first tries WriteNumberText into a
 * stack buffer and falls back to FormatValue for nulls and texts. Reading rejects any text
 * containing an x before parsing. NormalizeNumberText and NormalizedNumber then retry with the
 * other decimal mark.
 */
#include "stat/value_format.h"

#include <algorithm>

#include "base/fixed_text.h"
#include "base/number_text.h"
#include "base/text.h"
#include "stat/variable.h"

namespace qv {
namespace {

// The number a text reads as; hexadecimal floats are not typed numbers,
// whatever a parser would make of them.
std::optional<double> ReadNumber(std::string_view text) {
    // Any x anywhere rejects the text, so "12x" fails here before ParseFloat sees it.
    if (text.find('x') != std::string_view::npos || text.find('X') != std::string_view::npos)
        return std::nullopt;
    return ParseFloat(text);
}

bool ReadsAsNumber(std::string_view text) {
    return ReadNumber(text).has_value();
}

// The text with its other decimal mark: "," for "." when it has a ".", else "." for ",".
std::string WithOtherMark(std::string_view text) {
    // Only one direction is applied per call: "1,234.5" has a period, so it becomes "1,234,5".
    std::string changed(text);
    if (changed.find('.') != std::string::npos)
        std::replace(changed.begin(), changed.end(), '.', ',');
    else
        std::replace(changed.begin(), changed.end(), ',', '.');
    return changed;
}

}  // namespace

std::string FormatValue(const Value& value, const TValueFormat& format) {
    if (value.IsNumber())
        return FormatFixed(value.AsNumber(), std::clamp(format.DecimalNumberCount, 0, 15));
    if (value.IsText()) return value.AsText();
    return format.NullValue;
}

void AppendValueText(std::string& out, const TVariable& variable, int index,
                     const TValueFormat& format) {
    char text[kNumberTextSize];
    // A null pointer means the item is no number, so the general FormatValue text is appended
    // instead.
    if (const char* end = WriteNumberText(text, variable, index, format))
        out.append(text, static_cast<size_t>(end - text));
    else
        out += FormatValue(variable.GetValue(index), format);
}

char* WriteNumberText(char* out, const TVariable& variable, int index, const TValueFormat& format) {
    if (!variable.IndexExists(index) || !variable.IsNumberAt(index)) return nullptr;
    return WriteFixed(out, variable.Numbers()[static_cast<size_t>(index)],
                      format.DecimalNumberCount);
}

bool NormalizeNumberText(std::string& text) {
    // A text that already reads is left untouched; "3,5" fails, "3.5" reads, and the text becomes
    // "3.5".
    if (ReadsAsNumber(text)) return true;
    std::string changed = WithOtherMark(text);
    if (!ReadsAsNumber(changed)) return false;
    text = std::move(changed);
    return true;
}

std::optional<double> NormalizedNumber(std::string_view text) {
    // Same order of attempts as NormalizeNumberText, but the caller's text is never changed.
    if (const auto number = ReadNumber(text)) return number;
    return ReadNumber(WithOtherMark(text));
}

bool IsNullText(std::string_view text, std::string_view nullText) {
    // Both sides are trimmed and compared ignoring ASCII case, so " NULL " matches "null".
    return EqualsIgnoreAsciiCase(TrimBlanks(text), TrimBlanks(nullText));
}

}  // namespace qv
