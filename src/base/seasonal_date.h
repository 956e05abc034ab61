#pragma once

// Dates as seasonal keys: a date column read as "yyyy-mm-dd", "d.m.yyyy" or
// "d/m/yyyy" gives month-of-year, quarter, week-of-year or day-of-week
// seasons (the Date period length codes of seasonal_key.h).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "base/seasonal_key.h"

namespace qv {

enum class TDateTextForm { Iso, Dots, Slashes };

struct TKeyDate {
    std::chrono::year_month_day date{};
    TDateTextForm form = TDateTextForm::Iso;
    bool padded = true;  // day and month written with two digits (a two-digit month, or a day "0d")

    bool operator==(const TKeyDate&) const = default;
};

// A valid date in one of the three forms (blanks around it allowed; a time
// after an ISO date, following a blank or "T", is ignored).
std::optional<TKeyDate> ParseKeyDate(std::string_view text);

// The date in its form: "1939-04-01", "1.4.1939" or "01.04.1939", ….
std::string FormatKeyDate(const TKeyDate& date);

// The season and cycle of a date: month and year; quarter and year; week of
// the year (days 1-7 are week 1, the last days of a year join week 52) and
// year; day of week (Monday 1 … Sunday 7) and the week counted from
// 1970-01-05. Nothing for a code that is not a Date code.
std::optional<TSeasonAndCycle> DateSeasonAndCycle(const std::chrono::year_month_day& date,
                                                  int periodLength);

// Whether `next` is one step after `previous`: the next month or quarter
// (any day in it), seven days later, or the next day.
bool DateFollows(const std::chrono::year_month_day& previous,
                 const std::chrono::year_month_day& next, int periodLength);

// The date `steps` steps on, in the same form. Month steps keep the day,
// moved back to the month's last day where the month is shorter, and a
// month-end date stays at month ends.
TKeyDate AdvanceKeyDate(const TKeyDate& date, int periodLength, int steps);

}  // namespace qv
