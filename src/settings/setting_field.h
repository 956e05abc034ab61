#pragma once

// Settings described by tables. Each entry names the key a value is stored
// under, the member that holds it, its default and the range a value read
// from a file is kept in. The settings, the print settings and the chart
// appearance settings are all read, written, reset and compared through their
// tables.
//
// Reading a value element (the direct child named by the key):
// - boolean: text beginning with "T" or "Y" is true, with "F" or "N" false
//   (either case); any other text leaves the setting unchanged;
// - byte and integer: a decimal integer (a byte keeps the low 8 bits);
// - float: a number with "." or "," as decimal mark;
// - colour: the decimal colour number of an RGB colour or of "no colour";
// - text: the element's text as it stands.
// Text that is not of the kind leaves the setting unchanged; a number is then
// kept inside the setting's range (see TSettingLimit).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/xml_document.h"
#include "settings/color.h"

namespace qv {

// In the order of the member alternatives of TSettingField.
enum class TSettingType { Boolean, Byte, Integer, Float, Text, Color };

enum class TSettingLimit {
    None,      // any value of the type (an integer is kept within 32 bits)
    Clamp,     // clamped to min … max
    List,      // a list position 0 … max; any other number is read as the default
    Positive,  // a value of 0 or less is refused (the setting keeps its value); above max clamped
};

struct TSettingRange {
    TSettingLimit limit = TSettingLimit::None;
    double min = 0;
    double max = 0;
};

constexpr TSettingRange ClampTo(double min, double max) {
    return {TSettingLimit::Clamp, min, max};
}
constexpr TSettingRange ListOf(int count) {
    return {TSettingLimit::List, 0, count - 1.0};
}
constexpr TSettingRange PositiveUpTo(double max) {
    return {TSettingLimit::Positive, 0, max};
}

using TSettingValue = std::variant<bool, long long, double, std::string, TColor>;
using TSettingDefault = std::variant<bool, long long, double, std::string_view, TColor>;

template <class Owner>
struct TSettingField {
    using Member = std::variant<bool Owner::*, std::uint8_t Owner::*, int Owner::*, double Owner::*,
                                std::string Owner::*, TColor Owner::*>;

    std::string_view key;
    Member member;
    TSettingDefault def;
    TSettingRange range{};
    // Text settings only: a text read from a file that this refuses leaves the setting unchanged.
    bool (*acceptText)(std::string_view) = nullptr;

    TSettingType Type() const { return static_cast<TSettingType>(member.index()); }
};

TSettingValue ToSettingValue(const TSettingDefault& def);

// The value of a value element by the reading rules above; nothing when the
// element is missing, its text is not of the kind, or the range refuses it.
std::optional<TSettingValue> ReadSettingValue(const TXmlElement& element, TSettingType type,
                                              const TSettingRange& range, const TSettingValue& def,
                                              bool (*acceptText)(std::string_view));
void WriteSettingValue(TXmlElement& parent, std::string_view key, TSettingType type,
                       const TSettingValue& value);

// The kind of a boolean text: true for "T…"/"Y…", false for "F…"/"N…".
std::optional<bool> ParseSettingBool(std::string_view text);
// A float with "." or "," as decimal mark.
std::optional<double> ParseSettingFloat(std::string_view text);

template <class Owner>
TSettingValue GetSetting(const Owner& owner, const TSettingField<Owner>& field) {
    return std::visit(
        [&](auto member) -> TSettingValue {
            const auto& value = owner.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, int>)
                return static_cast<long long>(value);
            else
                return value;
        },
        field.member);
}

// The value must be of the field's kind (long long for bytes and integers).
template <class Owner>
void SetSetting(Owner& owner, const TSettingField<Owner>& field, const TSettingValue& value) {
    std::visit(
        [&](auto member) {
            auto& target = owner.*member;
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, int>)
                target = static_cast<T>(std::get<long long>(value));
            else
                target = std::get<T>(value);
        },
        field.member);
}

template <class Owner>
void ResetSetting(Owner& owner, const TSettingField<Owner>& field) {
    SetSetting(owner, field, ToSettingValue(field.def));
}

template <class Owner>
void WriteSetting(const Owner& owner, TXmlElement& group, const TSettingField<Owner>& field) {
    WriteSettingValue(group, field.key, field.Type(), GetSetting(owner, field));
}

// Reads the direct child of `group` named by the key; a missing or unreadable
// child leaves the setting unchanged.
template <class Owner>
void ReadSetting(Owner& owner, const TXmlElement& group, const TSettingField<Owner>& field) {
    const auto value = ReadSettingValue(group.Child(field.key), field.Type(), field.range,
                                        ToSettingValue(field.def), field.acceptText);
    if (value) SetSetting(owner, field, *value);
}

}  // namespace qv
