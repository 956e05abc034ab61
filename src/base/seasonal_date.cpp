/*
 * Reads and writes date keys and turns them into seasons. ParseKeyDate accepts an ISO date, or a
 * day-month-year date with dots or slashes, and records its form and padding so that FormatKeyDate
 * can write it back the same way. DateSeasonAndCycle, DateFollows and AdvanceKeyDate work on the
 * chrono calendar types, counting days from 1970-01-01 and months from year 0. A code outside the
 * Date range gives nothing, false, or the date unchanged.
 */
#include "base/seasonal_date.h"

#include <charconv>

#include "base/text.h"

namespace qv {
namespace {

using namespace std::chrono;
using P = TSeasonalPeriodLength;

// Gives -1 for empty text, for text longer than maxDigits, or for text that from_chars does not
// wholly consume. A leading minus reads as a negative number, and the callers' own checks on day,
// month and year then reject it.
int ReadNumber(std::string_view text, size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return -1;
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return -1;
    return value;
}

// Months counted from year 0 keep consecutive months one apart across a year end: 2004-12 gives
// 24059 and 2005-01 gives 24060.
long long MonthIndex(const year_month_day& d) {
    return static_cast<int>(d.year()) * 12LL + static_cast<unsigned>(d.month()) - 1;
}

// Days since 1970-01-01, negative before it.
long long Days(const year_month_day& d) {
    return sys_days(d).time_since_epoch().count();
}

// A single digit is padded only when asked: 4 becomes "04" with padding, and 12 stays "12".
std::string TwoDigits(unsigned value, bool padded) {
    std::string text = std::to_string(value);
    return padded && text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::optional<TKeyDate> ParseKeyDate(std::string_view text) {
    text = TrimBlanks(text);
    int day = -1, month = -1, year = -1;
    TKeyDate out;
    // The ISO form is recognised by dashes at places 4 and 7, so "1.4.1939" takes the other
    // branch.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        // An 11th character other than a blank or "T" rejects the text, so "2005-01-012" fails.
        if (text.size() > 10 && text[10] != ' ' && text[10] != 'T') return std::nullopt;
        year = ReadNumber(text.substr(0, 4), 4);
        month = ReadNumber(text.substr(5, 2), 2);
        day = ReadNumber(text.substr(8, 2), 2);
    } else {
        const size_t first = text.find_first_of("./");
        if (first == std::string_view::npos) return std::nullopt;
        // The second separator must be the same character as the first, so "1.4/1939" finds no
        // second dot and is rejected.
        const size_t second = text.find(text[first], first + 1);
        if (second == std::string_view::npos) return std::nullopt;
        out.form = text[first] == '.' ? TDateTextForm::Dots : TDateTextForm::Slashes;
        const std::string_view dayText = text.substr(0, first);
        const std::string_view monthText = text.substr(first + 1, second - first - 1);
        day = ReadNumber(dayText, 2);
        month = ReadNumber(monthText, 2);
        year = ReadNumber(text.substr(second + 1), 4);
        // The date counts as padded when the month has two digits or the day is written "0d".
        // "01.4.1939" is padded; "1.4.1939" and "12.4.1939" are not. The ISO branch keeps the
        // default, padded.
        out.padded = monthText.size() == 2 || (dayText.size() == 2 && day < 10);
    }
    // ReadNumber's -1 fails here, and so does a zero day or month; year 0 passes. ok() then
    // rejects a day past the month's end, as in 31.4.2005.
    if (day < 1 || month < 1 || year < 0) return std::nullopt;
    out.date = year_month_day{std::chrono::year(year), std::chrono::month(unsigned(month)),
                              std::chrono::day(unsigned(day))};
    if (!out.date.ok()) return std::nullopt;
    return out;
}

std::string FormatKeyDate(const TKeyDate& d) {
    const unsigned day = static_cast<unsigned>(d.date.day());
    const unsigned month = static_cast<unsigned>(d.date.month());
    std::string year = std::to_string(static_cast<int>(d.date.year()));
    // Years below 1000 get zeros to four digits in every form: year 812 is written "0812".
    if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
    if (d.form == TDateTextForm::Iso)
        return year + "-" + TwoDigits(month, true) + "-" + TwoDigits(day, true);
    const std::string separator = d.form == TDateTextForm::Dots ? "." : "/";
    return TwoDigits(day, d.padded) + separator + TwoDigits(month, d.padded) + separator + year;
}

std::optional<TSeasonAndCycle> DateSeasonAndCycle(const year_month_day& date, int periodLength) {
    const int year = static_cast<int>(date.year());
    const int month = static_cast<int>(static_cast<unsigned>(date.month()));
    switch (static_cast<P>(periodLength)) {
        case P::DateMonth:
            return TSeasonAndCycle{month, year};
        case P::DateQuarter:
            return TSeasonAndCycle{(month - 1) / 3 + 1, year};
        case P::DateWeek: {
            // The day of the year counts from 0, so days 1-7 fall in week 1.
            const long long dayOfYear =
                Days(date) - Days(year_month_day{date.year(), January, std::chrono::day(1)});
            // 2005-12-31 is day 364, which gives week 53; it is capped to 52.
            return TSeasonAndCycle{static_cast<int>(std::min(dayOfYear / 7 + 1, 52LL)), year};
        }
        case P::DateWeekday: {
            // 1970-01-05 was a Monday.
            const long long fromMonday = Days(date) - 4;
            // Days(1970-01-05) is 4, so fromMonday counts days from that Monday. Floor division
            // puts earlier days in negative weeks: fromMonday -1 (Sunday 1970-01-04) gives week -1
            // and season -1 + 7 + 1 = 7.
            const long long week = fromMonday >= 0 ? fromMonday / 7 : (fromMonday - 6) / 7;
            return TSeasonAndCycle{static_cast<int>(fromMonday - week * 7) + 1,
                                   static_cast<int>(week)};
        }
        default:
            return std::nullopt;
    }
}

bool DateFollows(const year_month_day& previous, const year_month_day& next, int periodLength) {
    switch (static_cast<P>(periodLength)) {
        case P::DateMonth:
            return MonthIndex(next) == MonthIndex(previous) + 1;
        case P::DateQuarter:
            // Quarters are month indices divided by 3, and year·12 is divisible by 3, so any day
            // of the next quarter follows. 2005-03-31 gives 24062 / 3 = 8020, and 2005-04-01 gives
            // 24063 / 3 = 8021.
            return MonthIndex(next) / 3 == MonthIndex(previous) / 3 + 1;
        case P::DateWeek:
            // Week and weekday steps compare exact day counts, so a week step must land on the
            // same weekday.
            return Days(next) == Days(previous) + 7;
        case P::DateWeekday:
            return Days(next) == Days(previous) + 1;
        default:
            return false;
    }
}

TKeyDate AdvanceKeyDate(const TKeyDate& date, int periodLength, int steps) {
    TKeyDate out = date;
    const auto byMonths = [&](int months) {
        const year_month_day& d = date.date;
        // A date on its month's last day stays on the last day: 2005-02-28 plus one month gives
        // 2005-03-31. 2005-01-31 plus one month is cut back to 2005-02-28.
        const bool monthEnd =
            d.day() == year_month_day_last(d.year(), month_day_last(d.month())).day();
        // year_month arithmetic carries months into years, for negative steps as well.
        const year_month shifted = year_month(d.year(), d.month()) + std::chrono::months(months);
        const std::chrono::day last =
            year_month_day_last(shifted.year(), month_day_last(shifted.month())).day();
        out.date = year_month_day(shifted.year(), shifted.month(),
                                  monthEnd || d.day() > last ? last : d.day());
    };
    switch (static_cast<P>(periodLength)) {
        case P::DateMonth:
            byMonths(steps);
            break;
        case P::DateQuarter:
            byMonths(3 * steps);
            break;
        case P::DateWeek:
            // Weeks and weekdays move by whole days through sys_days, so month and year changes
            // come from the calendar.
            out.date = year_month_day(sys_days(date.date) + days(7LL * steps));
            break;
        case P::DateWeekday:
            out.date = year_month_day(sys_days(date.date) + days(steps));
            break;
        // An unknown code returns the date unchanged.
        default:
            break;
    }
    return out;
}

}  // namespace qv
