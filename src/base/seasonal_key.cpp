#include "base/seasonal_key.h"

#include <array>
#include <charconv>

#include "base/text.h"

namespace qv {
namespace {

// The field a letter stands for; -1 for any other character.
int FieldOfLetter(char c) {
    switch (UpperAscii(c)) {
        case 'Q':
            return static_cast<int>(TSeasonalField::Quarter);
        case 'D':
            return static_cast<int>(TSeasonalField::Day);
        case 'M':
            return static_cast<int>(TSeasonalField::Month);
        case 'Y':
            return static_cast<int>(TSeasonalField::Year);
        default:
            return -1;
    }
}

// A whole text of decimal digits (blanks around allowed) that fits an int.
int ParseFieldNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return -1;
    for (char c : text)
        if (c < '0' || c > '9') return -1;
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return -1;
    return value;
}

}  // namespace

bool IsSeasonalSeparator(char c) {
    return c == ',' || c == '-' || c == '.' || c == '/' || c == ';';
}

bool ValidateSeasonalMask(std::string_view mask) {
    mask = TrimBlanks(mask);
    if (mask.empty()) return false;
    std::array<bool, 4> seen{};
    for (char c : mask) {
        if (IsSeasonalSeparator(c)) continue;
        const int field = FieldOfLetter(c);
        if (field < 0 || seen[static_cast<size_t>(field)]) return false;
        seen[static_cast<size_t>(field)] = true;
    }
    return true;
}

int MaskFieldIndex(TSeasonalField field, std::string_view mask) {
    int separators = 0;
    for (char c : mask) {
        if (IsSeasonalSeparator(c))
            ++separators;
        else if (FieldOfLetter(c) == static_cast<int>(field))
            return separators;
    }
    return -1;
}

int ExtractKeyField(TSeasonalField field, std::string_view key, std::string_view mask) {
    const int position = MaskFieldIndex(field, mask);
    if (position < 0) return -1;
    int separators = 0;
    size_t start = 0;
    for (size_t i = 0; i <= key.size(); ++i) {
        if (i < key.size() && !IsSeasonalSeparator(key[i])) continue;
        if (separators == position) return ParseFieldNumber(key.substr(start, i - start));
        ++separators;
        start = i + 1;
    }
    return -1;
}

bool KeyMatchesMask(std::string_view key, std::string_view mask) {
    if (!ValidateSeasonalMask(mask)) return false;
    for (TSeasonalField field : {TSeasonalField::Quarter, TSeasonalField::Day,
                                 TSeasonalField::Month, TSeasonalField::Year}) {
        if (MaskFieldIndex(field, mask) >= 0 && ExtractKeyField(field, key, mask) == -1)
            return false;
    }
    return true;
}

int SeasonalPeriod(int periodLength) {
    switch (periodLength) {
        case static_cast<int>(TSeasonalPeriodLength::MonthByYear):
            return 12;
        case static_cast<int>(TSeasonalPeriodLength::MonthByQuarter):
            return 3;
        case static_cast<int>(TSeasonalPeriodLength::Quarter):
            return 4;
        default:
            return 0;
    }
}

std::optional<TSeasonAndCycle> SeasonAndCycle(std::string_view key, std::string_view mask,
                                              int periodLength) {
    const auto read = [&](TSeasonalField field) { return ExtractKeyField(field, key, mask); };
    const auto inRange = [](int value, int last) { return value >= 1 && value <= last; };
    switch (periodLength) {
        case static_cast<int>(TSeasonalPeriodLength::MonthByYear): {
            const int month = read(TSeasonalField::Month);
            const int year = read(TSeasonalField::Year);
            if (!inRange(month, 12) || year < 0) return std::nullopt;
            return TSeasonAndCycle{month, year};
        }
        case static_cast<int>(TSeasonalPeriodLength::MonthByQuarter): {
            const int month = read(TSeasonalField::Month);
            const int quarter = read(TSeasonalField::Quarter);
            if (!inRange(month, 12) || quarter < 0) return std::nullopt;
            return TSeasonAndCycle{(month - 1) % 3 + 1, quarter};
        }
        case static_cast<int>(TSeasonalPeriodLength::Quarter): {
            const int quarter = read(TSeasonalField::Quarter);
            const int year = read(TSeasonalField::Year);
            if (!inRange(quarter, 4) || year < 0) return std::nullopt;
            return TSeasonAndCycle{quarter, year};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace qv
