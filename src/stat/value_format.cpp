#include "stat/value_format.h"

#include <algorithm>

#include "base/fixed_text.h"
#include "base/number_text.h"
#include "base/text.h"
#include "stat/variable.h"

namespace qv {
namespace {

std::string TrimLower(std::string_view text) {
    return LowerAscii(TrimBlanks(text));
}

bool ReadsAsNumber(std::string_view text) {
    // Hexadecimal floats are not typed numbers, whatever a parser would make of them.
    const std::string lower = TrimLower(text);
    if (lower.find('x') != std::string::npos) return false;
    return ParseFloat(text).has_value();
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
    if (!variable.IndexExists(index) || !variable.IsNumberAt(index)) {
        out += FormatValue(variable.GetValue(index), format);
        return;
    }
    char text[kFixedTextSize];
    out.append(text, WriteFixed(text, variable.Numbers()[static_cast<size_t>(index)],
                                format.DecimalNumberCount));
}

bool NormalizeNumberText(std::string& text) {
    if (ReadsAsNumber(text)) return true;
    std::string changed = text;
    if (changed.find('.') != std::string::npos)
        std::replace(changed.begin(), changed.end(), '.', ',');
    else
        std::replace(changed.begin(), changed.end(), ',', '.');
    if (!ReadsAsNumber(changed)) return false;
    text = std::move(changed);
    return true;
}

bool IsNullText(std::string_view text, std::string_view nullText) {
    return TrimLower(text) == TrimLower(nullText);
}

}  // namespace qv
