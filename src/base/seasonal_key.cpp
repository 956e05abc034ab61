/*
 * Reads seasonal keys through masks and steps them on. A field's position is the number of
 * separators before its letter in the mask, and a key is split at any separator character to read
 * the field at that position as a number. SeasonAndCycleOfFields and SeasonalPeriod turn the
 * fields into a season within a cycle for the mask period lengths. FollowsSeason and AdvanceSeason
 * compare and move such pairs, and AdvanceSeasonalKey steps a key's month, quarter and year and
 * writes them back in place. MaskFieldPlaces with ExtractKeyFields does in one pass over the key
 * what ExtractKeyField does field by field.
 */
#include "base/seasonal_key.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "base/text.h"

namespace qv {
namespace {

// The field a letter stands for; -1 for any other character.
int FieldOfLetter(char c) {
    // UpperAscii makes the letters case-insensitive. The returned codes 0 … 3 index the per-field
    // arrays.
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
    // The digit check rejects a sign that from_chars would accept, so "-1" and "+1" fail.
    for (char c : text)
        if (c < '0' || c > '9') return -1;
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value too large for an int fails from_chars and gives -1, the same as unreadable text.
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
    // seen is indexed by field code, so "m/m" fails. Separators are skipped, so a mask with an
    // empty field such as "q//y" passes, with the year at position 2.
    std::array<bool, 4> seen{};
    for (char c : mask) {
        if (IsSeasonalSeparator(c)) continue;
        const int field = FieldOfLetter(c);
        if (field < 0 || seen[static_cast<size_t>(field)]) return false;
        seen[static_cast<size_t>(field)] = true;
    }
    return true;
}

// In "q/y" the year lies at 1, and in "d.m.y" the month lies at 1. The mask is not trimmed here,
// but a blank is neither a separator nor a letter, so it changes no count.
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
    // The loop runs one past the end, so the last field, which has no separator after it, is cut
    // too: key "2/2005" at position 1 gives "2005".
    for (size_t i = 0; i <= key.size(); ++i) {
        if (i < key.size() && !IsSeasonalSeparator(key[i])) continue;
        // Any of the five separators splits the key, not only the one used in the mask, so
        // "2-2005" reads through mask "q/y".
        if (separators == position) return ParseFieldNumber(key.substr(start, i - start));
        ++separators;
        start = i + 1;
    }
    // A key with fewer fields than the position gives -1.
    return -1;
}

bool KeyMatchesMask(std::string_view key, std::string_view mask) {
    if (!ValidateSeasonalMask(mask)) return false;
    for (TSeasonalField field : {TSeasonalField::Quarter, TSeasonalField::Day,
                                 TSeasonalField::Month, TSeasonalField::Year}) {
        // Fields the mask does not name are skipped. A named field must read as a non-negative
        // integer.
        if (MaskFieldIndex(field, mask) >= 0 && ExtractKeyField(field, key, mask) == -1)
            return false;
    }
    return true;
}

TPerSeasonalField MaskFieldPlaces(std::string_view mask) {
    TPerSeasonalField places{};
    for (size_t f = 0; f < places.size(); ++f)
        places[f] = MaskFieldIndex(static_cast<TSeasonalField>(f), mask);
    return places;
}

TPerSeasonalField ExtractKeyFields(std::string_view key, const TPerSeasonalField& places) {
    TPerSeasonalField fields{-1, -1, -1, -1};
    // The loop stops once the highest named place is read, so the rest of a long key is not split.
    // With no field named, last is -1 and the loop never runs.
    const int last = *std::max_element(places.begin(), places.end());
    int separators = 0;
    size_t start = 0;
    for (size_t i = 0; i <= key.size() && separators <= last; ++i) {
        if (i < key.size() && !IsSeasonalSeparator(key[i])) continue;
        for (size_t f = 0; f < places.size(); ++f)
            if (places[f] == separators) fields[f] = ParseFieldNumber(key.substr(start, i - start));
        ++separators;
        start = i + 1;
    }
    return fields;
}

bool KeyFieldsRead(const TPerSeasonalField& fields, const TPerSeasonalField& places) {
    for (size_t f = 0; f < places.size(); ++f)
        if (places[f] >= 0 && fields[f] == -1) return false;
    return true;
}

int SeasonalPeriod(int periodLength, int frequency) {
    using P = TSeasonalPeriodLength;
    switch (static_cast<P>(periodLength)) {
        case P::MonthByYear:
        case P::DateMonth:
            return 12;
        case P::MonthByQuarter:
            return 3;
        case P::Quarter:
        case P::DateQuarter:
            return 4;
        case P::Frequency:
            return frequency >= kMinSeasonalFrequency && frequency <= kMaxSeasonalFrequency
                       ? frequency
                       : 0;
        case P::DateWeek:
            return 52;
        case P::DateWeekday:
            return 7;
    }
    return 0;
}

bool IsMaskPeriodLength(int periodLength) {
    // Codes 0 … 2 read through masks; Frequency (3) is neither a mask code nor a date code.
    return periodLength >= 0 && periodLength <= static_cast<int>(TSeasonalPeriodLength::Quarter);
}

bool IsDatePeriodLength(int periodLength) {
    return periodLength >= static_cast<int>(TSeasonalPeriodLength::DateMonth) &&
           periodLength <= kLastPeriodLength;
}

std::optional<TSeasonAndCycle> SeasonAndCycle(std::string_view key, std::string_view mask,
                                              int periodLength) {
    return SeasonAndCycleOfFields(ExtractKeyFields(key, MaskFieldPlaces(mask)), periodLength);
}

std::optional<TSeasonAndCycle> SeasonAndCycleOfFields(const TPerSeasonalField& fields,
                                                      int periodLength) {
    const auto read = [&](TSeasonalField field) { return fields[static_cast<size_t>(field)]; };
    const auto inRange = [](int value, int last) { return value >= 1 && value <= last; };
    // Only the three mask codes are handled; Frequency and the date codes give nothing.
    switch (periodLength) {
        case static_cast<int>(TSeasonalPeriodLength::MonthByYear): {
            const int month = read(TSeasonalField::Month);
            const int year = read(TSeasonalField::Year);
            // Year 0 passes; only an unread year (-1) fails.
            if (!inRange(month, 12) || year < 0) return std::nullopt;
            return TSeasonAndCycle{month, year};
        }
        case static_cast<int>(TSeasonalPeriodLength::MonthByQuarter): {
            const int month = read(TSeasonalField::Month);
            const int quarter = read(TSeasonalField::Quarter);
            if (!inRange(month, 12) || quarter < 0) return std::nullopt;
            // Month 5 gives season 2, with the quarter as read for the cycle. The quarter is
            // checked only for having been read, so 0 passes.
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

bool FollowsSeason(const TSeasonAndCycle& previous, const TSeasonAndCycle& next, int period,
                   int periodLength) {
    // Below the last season, the next one must be one higher in the same cycle. From the last
    // season on, only season 1 of the next cycle follows.
    if (previous.season < period)
        return next.season == previous.season + 1 && next.cycle == previous.cycle;
    if (next.season != 1) return false;
    const bool quarterCycles =
        periodLength == static_cast<int>(TSeasonalPeriodLength::MonthByQuarter);
    return next.cycle == previous.cycle + 1 ||
           (quarterCycles && previous.cycle == 4 && next.cycle == 1);
}

TSeasonAndCycle AdvanceSeason(const TSeasonAndCycle& from, int steps, int period) {
    // The pair is flattened to one index, stepped, and split again with floor division. Season 2
    // of cycle 2005 with period 4 and -6 steps gives index 8015, which is cycle 2003, season 4.
    // Index -1 gives cycle -1, season period.
    const long long index = static_cast<long long>(from.cycle) * period + (from.season - 1) + steps;
    const long long cycle = index >= 0 ? index / period : (index - period + 1) / period;
    return {static_cast<int>(index - cycle * period) + 1, static_cast<int>(cycle)};
}

namespace {

// Where the field at `position` (counted in separators) lies in the key.
std::optional<std::pair<size_t, size_t>> FieldSpan(std::string_view key, int position) {
    // Returns the field's start and length, split the same way as in ExtractKeyField; the length
    // excludes the separator.
    int separators = 0;
    size_t start = 0;
    for (size_t i = 0; i <= key.size(); ++i) {
        if (i < key.size() && !IsSeasonalSeparator(key[i])) continue;
        if (separators == position) return std::make_pair(start, i - start);
        ++separators;
        start = i + 1;
    }
    return std::nullopt;
}

// The calendar fields of a key and whether a month of a "month by quarter"
// key is written as its place in the quarter (1 … 3).
struct TKeyFields {
    // -1 marks a field the key does not hold.
    int month = -1, quarter = -1, year = -1;
    bool monthInQuarter = false;
};

// Moves the fields `steps` seasons on; false when the period length cannot
// be advanced with the fields present.
bool AdvanceFields(TKeyFields& f, int periodLength, int steps) {
    using P = TSeasonalPeriodLength;
    // Floor division keeps negative indices in the previous cycle instead of rounding toward zero.
    const auto floorDiv = [](long long a, long long b) { return a >= 0 ? a / b : (a - b + 1) / b; };
    switch (static_cast<P>(periodLength)) {
        case P::MonthByYear:
        case P::MonthByQuarter: {
            if (f.month < 1 || f.month > 12) return false;
            // A month written as its place in the quarter becomes a month of the year first: month
            // 2 in quarter 3 becomes 8.
            if (f.monthInQuarter) f.month += (f.quarter - 1) * 3;
            // A missing year counts as year 0, so the month still wraps; the carry into the year
            // is then dropped.
            const long long index = (f.year >= 0 ? f.year : 0) * 12LL + f.month - 1 + steps;
            const long long year = floorDiv(index, 12);
            f.month = static_cast<int>(index - year * 12) + 1;
            if (f.year >= 0) f.year = static_cast<int>(year);
            // A quarter present in the key follows the new month (month 8 gives quarter 3), and a
            // place-in-quarter month is written back as 1 … 3.
            if (f.quarter >= 0) f.quarter = (f.month - 1) / 3 + 1;
            if (f.monthInQuarter) f.month = (f.month - 1) % 3 + 1;
            // Month by year needs its year; month by quarter advances without one.
            return f.year >= 0 || periodLength == static_cast<int>(P::MonthByQuarter);
        }
        case P::Quarter: {
            if (f.quarter < 1 || f.quarter > 4 || f.year < 0) return false;
            // Quarter needs both fields and uses the same flatten-and-split as AdvanceSeason with
            // period 4.
            const long long index = f.year * 4LL + f.quarter - 1 + steps;
            f.year = static_cast<int>(floorDiv(index, 4));
            f.quarter = static_cast<int>(index - f.year * 4LL) + 1;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// True when a field starts with "0" followed by another digit. "06.1920" is padded; a lone "0"
// field, as in "0.1920", is not.
bool HasZeroPaddedField(std::string_view key) {
    for (size_t i = 0; i + 1 < key.size(); ++i)
        if ((i == 0 || IsSeasonalSeparator(key[i - 1])) && key[i] == '0' && key[i + 1] >= '0' &&
            key[i + 1] <= '9')
            return true;
    return false;
}

std::optional<std::string> AdvanceSeasonalKey(std::string_view key, std::string_view mask,
                                              int periodLength, int steps, bool zeroPadded) {
    // KeyMatchesMask also checks the mask, so a bad mask or an unreadable named field gives
    // nothing before any stepping.
    if (!KeyMatchesMask(key, mask)) return std::nullopt;
    using F = TSeasonalField;
    TKeyFields f;
    f.month = ExtractKeyField(F::Month, key, mask);
    f.quarter = ExtractKeyField(F::Quarter, key, mask);
    f.year = ExtractKeyField(F::Year, key, mask);
    // A month 1 … 3 with a quarter above 1 is read as its place in that quarter. In quarter 1 the
    // two readings are the same month.
    f.monthInQuarter = periodLength == static_cast<int>(TSeasonalPeriodLength::MonthByQuarter) &&
                       f.month >= 1 && f.month <= 3 && f.quarter > 1;
    if (!AdvanceFields(f, periodLength, steps)) return std::nullopt;

    std::string out(key);
    // From the last field to the first, so earlier spans keep their place.
    std::vector<std::pair<int, int>> fields;  // position, new value
    // Only month, quarter and year are rewritten; a day field is left as written.
    if (f.month >= 0) fields.emplace_back(MaskFieldIndex(F::Month, mask), f.month);
    if (f.quarter >= 0) fields.emplace_back(MaskFieldIndex(F::Quarter, mask), f.quarter);
    if (f.year >= 0) fields.emplace_back(MaskFieldIndex(F::Year, mask), f.year);
    std::sort(fields.begin(), fields.end(), [](auto a, auto b) { return a.first > b.first; });
    for (const auto& [position, value] : fields) {
        // Spans are found again in the changed text. Their positions still hold, because only
        // fields further on were replaced and separators are never touched.
        const auto span = FieldSpan(out, position);
        if (!span) return std::nullopt;
        // Blanks are trimmed only to measure the old width; the whole span, blanks included, is
        // replaced.
        const std::string_view old =
            TrimBlanks(std::string_view(out).substr(span->first, span->second));
        std::string text = std::to_string(value);
        // The old width is kept: "06.1920" one month on gives "07.1920". A value longer than the
        // old text, such as year 99 becoming 100, is written in full.
        const bool keepWidth = zeroPadded || (!old.empty() && old.front() == '0');
        if (keepWidth && text.size() < old.size()) text.insert(0, old.size() - text.size(), '0');
        out.replace(span->first, span->second, text);
    }
    return out;
}

}  // namespace qv
