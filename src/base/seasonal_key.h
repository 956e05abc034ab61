#pragma once

// Seasonal masks and keys. A mask such as "q/y" names the fields of a key
// such as "2/2005": field letters D (day), M (month), Q (quarter), Y (year) in
// either case, separated by any of , - . / ; . A key holds the same fields in
// the same order as decimal integers.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Field type codes.
enum class TSeasonalField { Quarter = 0, Day = 1, Month = 2, Year = 3 };

// The period length codes. The first three read seasons from keys through a
// mask; Frequency numbers the seasons from the first value without keys; the
// Date codes read a date column as the key.
enum class TSeasonalPeriodLength {
    MonthByYear = 0,
    MonthByQuarter = 1,
    Quarter = 2,
    Frequency = 3,
    DateMonth = 4,    // month of year, 12 seasons
    DateQuarter = 5,  // quarter of year, 4 seasons
    DateWeek = 6,     // week of year, 52 seasons
    DateWeekday = 7,  // day of week, 7 seasons (Monday first)
};
inline constexpr int kLastPeriodLength = 7;

// The range of a plain frequency.
inline constexpr int kMinSeasonalFrequency = 2;
inline constexpr int kMaxSeasonalFrequency = 366;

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

// Something per field, indexed by the TSeasonalField code.
using TPerSeasonalField = std::array<int, 4>;

// MaskFieldIndex of every field: found once for the many keys of a column.
TPerSeasonalField MaskFieldPlaces(std::string_view mask);

// ExtractKeyField of every field, the key read once; -1 for the fields the
// mask does not name (`places` from MaskFieldPlaces).
TPerSeasonalField ExtractKeyFields(std::string_view key, const TPerSeasonalField& places);

// Whether every field the mask names was read from the key (KeyMatchesMask
// for a valid mask).
bool KeyFieldsRead(const TPerSeasonalField& fields, const TPerSeasonalField& places);

// 12 (month by year), 3 (month by quarter), 4 (quarter); the frequency for
// Frequency when it is 2 … 366; 12, 4, 52, 7 for the date codes; 0 for any
// other code.
int SeasonalPeriod(int periodLength, int frequency = 0);

// Whether the seasons come from a key column read through a mask, from a
// date column, or (Frequency) from the order of the values.
bool IsMaskPeriodLength(int periodLength);
bool IsDatePeriodLength(int periodLength);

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
// The same from the key's fields as ExtractKeyFields reads them.
std::optional<TSeasonAndCycle> SeasonAndCycleOfFields(const TPerSeasonalField& fields,
                                                      int periodLength);

// Whether `next` is the season right after `previous`: the next season of the
// same cycle, or season 1 of the next cycle after the last season (month by
// quarter: quarter 4 is followed by quarter 1).
bool FollowsSeason(const TSeasonAndCycle& previous, const TSeasonAndCycle& next, int period,
                   int periodLength);

// The season and cycle `steps` seasons after `from`.
TSeasonAndCycle AdvanceSeason(const TSeasonAndCycle& from, int steps, int period);

// The key `steps` seasons after `key`, written like it: the separators stay,
// and a field written with a leading zero (or every field, with `zeroPadded`)
// keeps its width; months carry into quarters and years, quarters into
// years. Nothing when the key cannot be read for the period length.
std::optional<std::string> AdvanceSeasonalKey(std::string_view key, std::string_view mask,
                                              int periodLength, int steps, bool zeroPadded = false);

// Whether some field of the key is written with a leading zero ("06.1920").
bool HasZeroPaddedField(std::string_view key);

}  // namespace qv
