#pragma once

// Seasonal masks and keys. A mask such as "q/y" names the fields of a key
// such as "2/2005": field letters D (day), M (month), Q (quarter), Y (year) in
// either case, separated by any of , - . / ; . A key holds the same fields in
// the same order as decimal integers.

#include <optional>
#include <string_view>

namespace qv {

// Field type codes.
enum class TSeasonalField { Quarter = 0, Day = 1, Month = 2, Year = 3 };

// The settings' period length codes.
enum class TSeasonalPeriodLength { MonthByYear = 0, MonthByQuarter = 1, Quarter = 2 };

bool IsSeasonalSeparator(char c);

// True when the trimmed mask is not empty, holds only field letters and
// separators, and names no field twice.
bool ValidateSeasonalMask(std::string_view mask);

// The number of separators before the field's letter in the mask; -1 when the
// mask has no such letter.
int MaskFieldIndex(TSeasonalField field, std::string_view mask);

// The field's value in the key, or -1 when the mask has no such field, the key
// has no field at that position, or the key's field is empty or not a
// non-negative decimal integer (blanks around it are allowed).
int ExtractKeyField(TSeasonalField field, std::string_view key, std::string_view mask);

// The mask is valid and every field it names can be read from the key.
bool KeyMatchesMask(std::string_view key, std::string_view mask);

// 12 (month by year), 3 (month by quarter), 4 (quarter); 0 for any other code.
int SeasonalPeriod(int periodLength);

struct TSeasonAndCycle {
    int season = 0;  // 1 … SeasonalPeriod
    int cycle = 0;

    bool operator==(const TSeasonAndCycle&) const = default;
};

// Month by year: season = month, cycle = year. Month by quarter: season = the
// month's place in its quarter, ((month - 1) mod 3) + 1, cycle = quarter.
// Quarter: season = quarter, cycle = year. Nothing when a field cannot be read,
// the month is not 1 … 12 or the quarter not 1 … 4, or the period length is
// unknown.
std::optional<TSeasonAndCycle> SeasonAndCycle(std::string_view key, std::string_view mask,
                                              int periodLength);

}  // namespace qv
