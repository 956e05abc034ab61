/*
 * Turns the command-line column options, given by 1-based number or by title, into the choices
 * that make a time serie from a table. ResolveColumn maps one option text to a 0-based column
 * index. ChooseColumns first sets the default X and resolves the X, weight, labels and
 * seasonal-key options. It then picks Y, drops a default X that clashes with Y or the key, and
 * checks the seasonal options through PeriodCode and ChooseFrequency. The first failure writes its
 * reason into `error` and returns nothing.
 */
#include "cli_columns.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/seasonal_key.h"
#include "base/text.h"
#include "settings/setup.h"

namespace qv {
namespace {

// Empty parts are kept: "a,,b" gives "a", "", "b", "a," gives "a", "", and "" gives one empty
// part. Looping while start <= size is what yields the trailing empty part.
std::vector<std::string> SplitComma(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

// Named periods map to their codes, and any text that parses as a whole number maps to Frequency;
// the range of that number is checked later by ChooseFrequency.
std::optional<std::uint8_t> PeriodCode(const std::string& period) {
    using P = TSeasonalPeriodLength;
    const std::pair<const char*, P> names[] = {
        {"month-year", P::MonthByYear},   {"month-quarter", P::MonthByQuarter},
        {"quarter", P::Quarter},          {"date-month", P::DateMonth},
        {"date-quarter", P::DateQuarter}, {"date-week", P::DateWeek},
        {"date-weekday", P::DateWeekday}};
    for (const auto& [name, code] : names)
        if (period == name) return static_cast<std::uint8_t>(code);
    if (ParseInt(period)) return static_cast<std::uint8_t>(P::Frequency);
    return std::nullopt;
}

// --period N: seasons numbered from the first value, without a key column.
bool ChooseFrequency(const TColumnOptions& options, TTimeSerieChoices& choices,
                     std::string& error) {
    const auto frequency = ParseInt(options.period);
    // SeasonalPeriod returning 0 marks a frequency it does not accept, which is refused like text
    // that is no number.
    if (!frequency || SeasonalPeriod(static_cast<int>(TSeasonalPeriodLength::Frequency),
                                     static_cast<int>(*frequency)) == 0) {
        error = "--period N takes a whole number of seasons from 2 to 366.";
        return false;
    }
    if (!options.seasonKey.empty()) {
        error = "--period N numbers the seasons from the first value; it takes no --season-key.";
        return false;
    }
    // firstSeason 0 means not given and becomes 1; with --period 12, --first-season 13 is refused.
    const int first = options.firstSeason == 0 ? 1 : options.firstSeason;
    if (first < 1 || first > *frequency) {
        error = "--first-season takes a season from 1 to " + std::to_string(*frequency) + ".";
        return false;
    }
    choices.SeasonalSupport = true;
    choices.SeasonalFrequency = static_cast<int>(*frequency);
    choices.SeasonalFirstSeason = first;
    return true;
}

}  // namespace

std::optional<int> ResolveColumn(const TTxtRows& rows, const std::string& text,
                                 std::string& error) {
    const int count = rows.ColumnCount();
    // A number names a column by position: "3" gives index 2. A number out of range is refused
    // without trying it as a title, so a column titled "2024" in a three-column table cannot be
    // named by that title.
    if (const auto number = ParseInt(text)) {
        if (*number >= 1 && *number <= count) return static_cast<int>(*number) - 1;
    } else {
        // Titles match without regard to ASCII letter case; with duplicate titles the leftmost
        // column wins.
        for (int c = 0; c < count; ++c)
            if (EqualsIgnoreAsciiCase(rows.TitleOf(c), text)) return c;
    }
    error = "There is no column \"" + text + "\" (the table has " + std::to_string(count) +
            " columns).";
    return std::nullopt;
}

std::optional<TTimeSerieChoices> ChooseColumns(const TTxtRows& rows, const TColumnOptions& options,
                                               const TSetup& setup, std::string& error) {
    TTimeSerieChoices choices;
    // Same rule as for the panel id: empty text keeps the default in `target`.
    const auto resolve = [&](const std::string& text, int& target) {
        if (text.empty()) return true;
        const auto column = ResolveColumn(rows, text, error);
        if (column) target = *column;
        return column.has_value();
    };
    // Without --x: the column titled as X, else the first, unless that holds the
    // values (a file of one column, or --y naming it) or the seasonal keys (a
    // key such as 01.1949 reads as the number 1.1949, and the rows would be
    // sorted by it, every January first): then no X column, and the rows are
    // numbered 1, 2, 3…
    const int titledX = FindXColumn(rows);
    // Only a default X (no --x and no column titled as X) is dropped further down when it
    // coincides with Y or the seasonal key.
    const bool xGiven = !options.x.empty() || titledX >= 0;
    // A one-column table has no X column: its single column holds the values.
    choices.XColumn = titledX >= 0 ? titledX : (rows.ColumnCount() > 1 ? 0 : -1);
    // Resolved in this order, stopping at the first option that names no column; the later targets
    // then keep their defaults.
    if (!resolve(options.x, choices.XColumn) || !resolve(options.weight, choices.MColumn) ||
        !resolve(options.labels, choices.XLabelsColumn) ||
        !resolve(options.seasonKey, choices.XSeasonalColumn))
        return std::nullopt;

    if (!options.y.empty()) {
        // Each comma-separated part becomes one Y column: "2,Sales" gives index 1, then the index
        // of the column titled Sales.
        for (const std::string& text : SplitComma(options.y)) {
            int column = -1;
            if (!resolve(text, column)) return std::nullopt;
            choices.YColumns.push_back(column);
        }
    } else {
        // Without --y: the column titled Y, else the first number column that has
        // no other role (a key column such as 01.2000 reads as a number).
        const auto hasRole = [&](int column) {
            return column == choices.XColumn || column == choices.XSeasonalColumn ||
                   column == choices.MColumn || column == choices.XLabelsColumn;
        };
        // The loop only fills y when the preselection found nothing, and then takes the first
        // number column with no other role; later columns never replace it.
        int y = TryToFindY(rows, setup.TryToFindY);
        for (int column : NumberColumns(rows))
            if (y < 0 && !hasRole(column)) y = column;
        if (y >= 0) choices.YColumns.push_back(y);
    }
    if (!xGiven && (choices.XColumn == choices.XSeasonalColumn ||
                    std::ranges::find(choices.YColumns, choices.XColumn) != choices.YColumns.end()))
        choices.XColumn = -1;

    // Seasonal support comes from a key column here; ChooseFrequency can switch it on without one.
    choices.SeasonalSupport = choices.XSeasonalColumn >= 0;
    choices.SeasonalMask = options.seasonMask.empty() ? setup.SeasonalMask : options.seasonMask;
    if (!options.period.empty()) {
        choices.SeasonalPeriodLength = PeriodCode(options.period);
        if (!choices.SeasonalPeriodLength) {
            error =
                "--period takes month-year, month-quarter, quarter, date-month, date-quarter, "
                "date-week, date-weekday or a number of seasons.";
            return std::nullopt;
        }
        // A numeric --period reads its seasons by counting; every named period needs a key column.
        const bool frequency =
            *choices.SeasonalPeriodLength == static_cast<int>(TSeasonalPeriodLength::Frequency);
        if (frequency && !ChooseFrequency(options, choices, error)) return std::nullopt;
        // Without its key column the period would be dropped without a word.
        if (!frequency && options.seasonKey.empty()) {
            error = "--period " + options.period +
                    " reads the seasons from a key column: name it with --season-key.";
            return std::nullopt;
        }
    }
    // --first-season is refused unless a numeric --period set a frequency.
    if (options.firstSeason != 0 && choices.SeasonalFrequency == 0) {
        error = "--first-season needs --period N.";
        return std::nullopt;
    }
    // The setting is stored as text in the choices.
    choices.XFromDateString_IDOffset = std::to_string(setup.XFromDateString_IDOffset);
    return choices;
}

}  // namespace qv
