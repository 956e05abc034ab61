/*
 * Converts the text of one stored value element into a typed setting value, and converts typed
 * values back into elements. ReadSettingValue parses by type, then LimitInteger or LimitFloat
 * applies the range. It returns nothing whenever the setting should keep its current value. The
 * header's ReadSetting and SetByKey call it, while WriteSettingValue is the reverse path used by
 * WriteSetting. Bytes and integers both travel as long long and are narrowed only when stored into
 * the member.
 */
#include "settings/setting_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/number_text.h"

namespace qv {

// A text default is held as a string_view, which the constexpr print table can contain. Here it
// becomes an owned std::string; every other alternative passes through unchanged.
TSettingValue ToSettingValue(const TSettingDefault& def) {
    return std::visit(
        [](const auto& value) -> TSettingValue {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string_view>)
                return std::string(value);
            else
                return value;
        },
        def);
}

std::optional<bool> ParseSettingBool(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Only the first character is checked, so "Yes", "true" and "t" all read as true. Text
    // starting with any other character, including a space, gives nothing.
    switch (text.front()) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return true;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return false;
        default:
            return std::nullopt;
    }
}

std::optional<double> ParseSettingFloat(std::string_view text) {
    std::string copy(text);
    // Every comma is replaced before parsing, so "3,5" reads as 3.5.
    std::replace(copy.begin(), copy.end(), ',', '.');
    return ParseFloat(copy);
}

namespace {

std::optional<long long> LimitInteger(long long value, TSettingType type,
                                      const TSettingRange& range, long long def) {
    // The mask runs before any range check. For example, 258 becomes 2 and -1 becomes 255.
    if (type == TSettingType::Byte) value &= 0xFF;
    const auto min = static_cast<long long>(range.min);
    const auto max = static_cast<long long>(range.max);
    switch (range.limit) {
        case TSettingLimit::None:
            // Without a limit the value is clamped to int, so storing it in an int member cannot
            // overflow.
            return std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max());
        case TSettingLimit::Clamp:
            return std::clamp(value, min, max);
        case TSettingLimit::List:
            // The lower bound is always 0 here, and an out-of-list code falls back to the default
            // rather than being refused. With ListOf(4) the maximum is 3, so 5 reads as the
            // default.
            return value >= 0 && value <= max ? value : def;
        case TSettingLimit::Positive:
            // Returning nothing keeps the setting's current value, unlike List, which substitutes
            // the default.
            if (value <= 0) return std::nullopt;
            return std::min(value, max);
    }
    return value;
}

std::optional<double> LimitFloat(double value, const TSettingRange& range, double def) {
    switch (range.limit) {
        case TSettingLimit::None:
            return value;
        case TSettingLimit::Clamp:
            return std::clamp(value, range.min, range.max);
        case TSettingLimit::List:
            // A list position must also be a whole number, so 1.5 reads as the default.
            return value >= 0 && value <= range.max && value == std::floor(value) ? value : def;
        case TSettingLimit::Positive:
            // Written as a negated comparison so that NaN is refused as well, which a plain value
            // <= 0 test would let through.
            if (!(value > 0)) return std::nullopt;
            return std::min(value, range.max);
    }
    return value;
}

}  // namespace

std::optional<TSettingValue> ReadSettingValue(const TXmlElement& element, TSettingType type,
                                              const TSettingRange& range, const TSettingValue& def,
                                              bool (*acceptText)(std::string_view)) {
    if (!element) return std::nullopt;
    const std::string text = element.Text();
    switch (type) {
        case TSettingType::Boolean:
            if (const auto value = ParseSettingBool(text)) return TSettingValue(*value);
            return std::nullopt;
        case TSettingType::Byte:
        case TSettingType::Integer: {
            const auto value = ParseInt(text);
            if (!value) return std::nullopt;
            // For byte and integer fields the default must hold a long long, as the tables write
            // it (for example 2LL). Any other alternative makes std::get throw.
            const auto limited = LimitInteger(*value, type, range, std::get<long long>(def));
            if (!limited) return std::nullopt;
            return TSettingValue(*limited);
        }
        case TSettingType::Float: {
            const auto value = ParseSettingFloat(text);
            if (!value) return std::nullopt;
            const auto limited = LimitFloat(*value, range, std::get<double>(def));
            if (!limited) return std::nullopt;
            return TSettingValue(*limited);
        }
        case TSettingType::Text:
            // A null acceptText takes any text.
            if (acceptText && !acceptText(text)) return std::nullopt;
            return TSettingValue(text);
        case TSettingType::Color: {
            const auto number = ParseInt(text);
            if (!number) return std::nullopt;
            const auto color = TColor::FromNumber(*number);
            // FromNumber can refuse a number, and then the setting stays as it was.
            if (!color) return std::nullopt;
            return TSettingValue(*color);
        }
    }
    // Reached only for a type value outside the enumeration.
    return std::nullopt;
}

void WriteSettingValue(TXmlElement& parent, std::string_view key, TSettingType type,
                       const TSettingValue& value) {
    switch (type) {
        case TSettingType::Boolean:
            parent.WriteBool(key, std::get<bool>(value));
            break;
        case TSettingType::Byte:
        case TSettingType::Integer:
            // Bytes and integers share the integer writer, matching the shared ParseInt path on
            // read.
            parent.WriteInteger(key, std::get<long long>(value));
            break;
        case TSettingType::Float:
            parent.WriteFloat(key, std::get<double>(value));
            break;
        case TSettingType::Text:
            parent.WriteText(key, std::get<std::string>(value));
            break;
        case TSettingType::Color:
            // A colour is written as its numeric value, which the Color read path parses back with
            // ParseInt and FromNumber.
            parent.WriteInteger(key, static_cast<long long>(std::get<TColor>(value).value));
            break;
    }
}

}  // namespace qv
