#pragma once

// A colour as the settings files hold it: one 32-bit number laid out as
// blue × 65536 + green × 256 + red, or 536870911 (hexadecimal 1FFFFFFF) for
// "no colour". The chart layer turns it into its own colour type.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

struct TColor {
    static constexpr std::uint32_t kNoneValue = 0x1FFFFFFF;

    std::uint32_t value = 0;  // black

    static constexpr TColor Rgb(int red, int green, int blue) {
        return TColor{
            static_cast<std::uint32_t>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF))};
    }
    static constexpr TColor None() { return TColor{kNoneValue}; }
    // The colour a file number stands for: an RGB colour or "no colour";
    // nothing for any other number.
    static constexpr std::optional<TColor> FromNumber(long long number) {
        if ((number >= 0 && number <= 0xFFFFFF) || number == kNoneValue)
            return TColor{static_cast<std::uint32_t>(number)};
        return std::nullopt;
    }

    constexpr bool IsNone() const { return value == kNoneValue; }
    constexpr int Red() const { return static_cast<int>(value & 0xFF); }
    constexpr int Green() const { return static_cast<int>(value >> 8 & 0xFF); }
    constexpr int Blue() const { return static_cast<int>(value >> 16 & 0xFF); }

    constexpr bool operator==(const TColor&) const = default;
};

// The colours the default settings use.
inline constexpr TColor kColorBlack = TColor::Rgb(0, 0, 0);
inline constexpr TColor kColorWhite = TColor::Rgb(255, 255, 255);
inline constexpr TColor kColorRed = TColor::Rgb(255, 0, 0);
inline constexpr TColor kColorNavy = TColor::Rgb(0, 0, 128);
inline constexpr TColor kColorGreen = TColor::Rgb(0, 128, 0);
inline constexpr TColor kColorGray = TColor::Rgb(128, 128, 128);
inline constexpr TColor kColorSilver = TColor::Rgb(192, 192, 192);
inline constexpr TColor kColorLighterGreen = TColor::Rgb(170, 231, 152);
inline constexpr TColor kColorViolet = TColor::Rgb(74, 61, 245);
inline constexpr TColor kColorDarkRed = TColor::Rgb(185, 0, 0);

}  // namespace qv
