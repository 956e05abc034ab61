/*
 * Validates imported rows before a time serie is built from them, and prepares their X column.
 * CheckForTimeSerie checks the row count and the empty X and weight cells, then sends seasonal
 * rows to CheckSeasonalFrequency or CheckSeasonalValues according to the period length; each check
 * reports its first problem to the message sink and returns false. CheckSeasonalValues reads all
 * seasonal keys in parallel blocks, then walks the rows in order and requires the keys to follow
 * on season by season. PrepareXColumn replaces a missing, text or date X column with numbered rows
 * and sorts the rows by X when they are not already ascending.
 */
#include "project/time_serie_input.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/seasonal_date.h"
#include "base/task_blocks.h"
#include "base/task_pool.h"
#include "base/text.h"
#include "project/import/txt_rows.h"
#include "stat/value_format.h"

namespace qv {
namespace {

constexpr const char* kNotSameFrequency = "Seasonal period values have not same frequency.";
constexpr const char* kOnlyOneSeason = "No sense for seasonal - only one season.";

bool ColumnHasEmptyCell(const TTxtRows& rows, int column) {
    for (int r = 0; r < rows.Count(); ++r)
        if (IsBlankText(rows.CellView(r, column))) return true;
    return false;
}

bool MaskHas(std::string_view mask, TSeasonalField field) {
    return MaskFieldIndex(field, mask) >= 0;
}

// Whether the mask names the parts the period length reads.
bool MaskFitsPeriodLength(std::string_view mask, int periodLength) {
    using F = TSeasonalField;
    // Each period length that uses a mask needs both the field that gives the season and the field
    // that gives the cycle, the same pair SeasonParts reads; no other length fits a mask.
    switch (periodLength) {
        case static_cast<int>(TSeasonalPeriodLength::MonthByYear):
            return MaskHas(mask, F::Month) && MaskHas(mask, F::Year);
        case static_cast<int>(TSeasonalPeriodLength::MonthByQuarter):
            return MaskHas(mask, F::Month) && MaskHas(mask, F::Quarter);
        case static_cast<int>(TSeasonalPeriodLength::Quarter):
            return MaskHas(mask, F::Quarter) && MaskHas(mask, F::Year);
        default:
            return false;
    }
}

int ReadDigits(std::string_view text) {
    // Up to four characters, all of which from_chars must consume; blanks, a plus sign or trailing
    // text give -1, and a leading minus gives a negative value that DateLabel rejects.
    if (text.empty() || text.size() > 4) return -1;
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return -1;
    return value;
}

// A date as "yyyy-mm-dd" (a time after a blank or "T" is ignored) or as
// "d.m.yyyy" / "d/m/yyyy"; written "dd.mm.yyyy".
std::optional<std::string> DateLabel(std::string_view text) {
    text = TrimBlanks(text);
    int day = -1, month = -1, year = -1;
    // In the dashed form the fields sit at fixed places; after the day, only a blank or 'T' may
    // follow, and the rest is then ignored. Any other character there rejects the text.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        year = ReadDigits(text.substr(0, 4));
        month = ReadDigits(text.substr(5, 2));
        day = ReadDigits(text.substr(8, 2));
        if (text.size() > 10 && text[10] != ' ' && text[10] != 'T') return std::nullopt;
    } else {
        const size_t first = text.find_first_of("./");
        // The second separator must be the same character as the first, so "1.2/2000" is not read
        // as a date.
        const size_t second =
            first == std::string_view::npos ? first : text.find(text[first], first + 1);
        if (second == std::string_view::npos) return std::nullopt;
        day = ReadDigits(text.substr(0, first));
        month = ReadDigits(text.substr(first + 1, second - first - 1));
        year = ReadDigits(text.substr(second + 1));
    }
    if (day < 0 || month < 0 || year < 0) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() rejects impossible dates, such as day 31 in month 4, or day 29 of February in a year
    // that is not a leap year.
    if (!date.ok()) return std::nullopt;
    const auto two = [](int v) { return std::string(v < 10 ? "0" : "") + FormatInt(v); };
    std::string label = two(day) + "." + two(month) + ".";
    const std::string yearText = FormatInt(year);
    // The year is zero-padded to four digits, so year 5 is written "0005".
    label.append(4 - std::min<size_t>(4, yearText.size()), '0').append(yearText);
    return label;
}

}  // namespace

bool CheckForTimeSerie(const TTxtRows& rows, IMessageSink& messages) {
    const auto fail = [&](const std::string& text) {
        messages.ShowError(text);
        return false;
    };
    if (rows.Count() == 0) return fail("No data for import.");
    if (rows.XColumn >= 0 && ColumnHasEmptyCell(rows, rows.XColumn))
        return fail("X column contains NULL values.");
    if (rows.MColumn >= 0 && ColumnHasEmptyCell(rows, rows.MColumn))
        return fail("M column contains NULL values.");
    if (!rows.SeasonalSupport) return true;
    const int periodLength = rows.SeasonalPeriodLength;
    // A plain frequency counts seasons on from the first row and needs no key column.
    if (periodLength == static_cast<int>(TSeasonalPeriodLength::Frequency))
        return CheckSeasonalFrequency(rows, messages);
    if (rows.XSeasonalColumn < 0) return fail("Field for seasonal data is not selected.");
    // Date period lengths parse the keys as dates and skip the mask checks.
    if (IsDatePeriodLength(periodLength)) return CheckSeasonalValues(rows, messages);
    if (!ValidateSeasonalMask(rows.SeasonalMask)) return fail("Invalid seasonal mask.");
    if (!MaskFitsPeriodLength(rows.SeasonalMask, periodLength))
        return fail("Selected Seasonal \"period length\" not in specified \"Seasonal mask\".");
    return CheckSeasonalValues(rows, messages);
}

bool CheckSeasonalFrequency(const TTxtRows& rows, IMessageSink& messages) {
    const int period = SeasonalPeriod(rows.SeasonalPeriodLength, rows.SeasonalFrequency);
    // A period of 0 is taken to mean a frequency outside
    // kMinSeasonalFrequency..kMaxSeasonalFrequency.
    if (period == 0) {
        messages.ShowError(std::string("Seasonal frequency must be a whole number from ") +
                           FormatInt(kMinSeasonalFrequency) + " to " +
                           FormatInt(kMaxSeasonalFrequency) + ".");
        return false;
    }
    if (rows.SeasonalFirstSeason < 1 || rows.SeasonalFirstSeason > period) {
        messages.ShowError("First season must be from 1 to " + FormatInt(period) + ".");
        return false;
    }
    // The rows must span more than one period: with period 4, four rows fail and five pass.
    if (rows.Count() <= period) {
        messages.ShowError(kOnlyOneSeason);
        return false;
    }
    return true;
}

namespace {

std::optional<TSeasonAndCycle> SeasonParts(const TPerSeasonalField& fields, int periodLength,
                                           std::string_view key, IMessageSink& messages) {
    using F = TSeasonalField;
    const auto read = [&](F field) { return fields[static_cast<size_t>(field)]; };
    int season = -1;
    int cycle = -1;
    switch (periodLength) {
        case static_cast<int>(TSeasonalPeriodLength::MonthByYear):
            season = read(F::Month);
            cycle = read(F::Year);
            break;
        case static_cast<int>(TSeasonalPeriodLength::MonthByQuarter):
            season = read(F::Month);
            cycle = read(F::Quarter);
            // Months 1..12 become their place within the quarter: month 5 gives (5-1)%3+1 = 2.
            // Other month values pass through unchanged.
            if (season >= 1 && season <= 12) season = (season - 1) % 3 + 1;
            break;
        case static_cast<int>(TSeasonalPeriodLength::Quarter):
            season = read(F::Quarter);
            cycle = read(F::Year);
            break;
        default:
            break;
    }
    // Any negative part is reported, including the -1 that a period length with no case leaves in
    // both parts.
    if (season < 0 || cycle < 0) {
        messages.ShowError(
            std::string(
                "Selected Seasonal \"Period length\" not found in seasonal value\".\rValue = ") +
            std::string(key) + ".");
        return std::nullopt;
    }
    return TSeasonAndCycle{season, cycle};
}

}  // namespace

std::optional<TSeasonAndCycle> ExtractSeasonParts(const TTxtRows& rows, std::string_view key,
                                                  IMessageSink& messages) {
    return SeasonParts(ExtractKeyFields(key, MaskFieldPlaces(rows.SeasonalMask)),
                       rows.SeasonalPeriodLength, key, messages);
}

namespace {

// Keys enough to be worth a task of their own.
constexpr size_t kKeysPerTask = 4096;

// What holds for every key of a table.
struct TKeyRules {
    int periodLength = 0;
    bool dates = false;
    int period = 0;
    bool maskValid = false;  // the mask is read once
    TPerSeasonalField places{};
};

// A key read: a mask key's season and cycle, or the date of a key for the
// Date period lengths.
struct TKeyRead {
    TSeasonAndCycle parts;
    std::optional<TKeyDate> date;
};

// Row r's key; a key that is no date, does not fit the mask or gives a
// season out of range is reported: nothing.
std::optional<TKeyRead> ReadKey(const TTxtRows& rows, int r, const TKeyRules& rules,
                                IMessageSink& messages) {
    const std::string_view key = rows.CellView(r, rows.XSeasonalColumn);
    if (rules.dates) {
        const std::optional<TKeyDate> date = ParseKeyDate(key);
        if (!date) {
            messages.ShowError(std::string("Seasonal key is not a date (yyyy-mm-dd, d.m.yyyy "
                                           "or d/m/yyyy):\rValue = ") +
                               std::string(key));
            return std::nullopt;
        }
        return TKeyRead{{}, date};
    }
    const TPerSeasonalField fields = ExtractKeyFields(key, rules.places);
    // With an invalid mask the first key already fails, so the message shows that key's text along
    // with the mask.
    if (!rules.maskValid || !KeyFieldsRead(fields, rules.places)) {
        messages.ShowError(std::string("Column values is not possible transfer to "
                                       "Seasonal with this specified mask:\rValue = ") +
                           std::string(key) + "\rMask = " + rows.SeasonalMask);
        return std::nullopt;
    }
    const auto parts = SeasonParts(fields, rules.periodLength, key, messages);
    // SeasonParts has already shown its own message; this adds a second, more general one.
    if (!parts) {
        messages.ShowError("Problem with extracting Seasonal value.");
        return std::nullopt;
    }
    // The seasonal calculations index their factors by season number.
    if (parts->season < 1 || parts->season > rules.period) {
        messages.ShowError(std::string("Season number is not in range 1..") +
                           FormatInt(rules.period) + ".\rValue = " + std::string(key) + ".");
        return std::nullopt;
    }
    return TKeyRead{*parts, std::nullopt};
}

}  // namespace

bool CheckSeasonalValues(const TTxtRows& rows, IMessageSink& messages) {
    TKeyRules rules;
    rules.periodLength = rows.SeasonalPeriodLength;
    rules.dates = IsDatePeriodLength(rules.periodLength);
    rules.period = SeasonalPeriod(rules.periodLength);
    rules.maskValid = rules.dates || ValidateSeasonalMask(rows.SeasonalMask);
    rules.places = MaskFieldPlaces(rows.SeasonalMask);
    // The keys are read in blocks on the task threads, a block stopping at
    // its first faulty key; the rows are then gone through in order, so the
    // fault reported (read again, to say it) is the first one.
    std::vector<std::optional<TKeyRead>> read(rows.Rows.size());
    const TTaskBlocks blocks = SplitForTasks(read.size(), kKeysPerTask);
    RunTasks(blocks.count, [&](int b) {
        // Messages raised on the worker threads go into a local recording sink that is dropped, so
        // only the ordered pass below writes to the real sink.
        TRecordingMessageSink unsaid;
        for (size_t r = blocks.First(b); r < blocks.End(b); ++r)
            if (!(read[r] = ReadKey(rows, static_cast<int>(r), rules, unsaid))) break;
    });
    for (size_t r = 0; r < read.size(); ++r) {
        if (!read[r]) {
            // The key is read again with the real sink, so the user sees the messages the worker
            // discarded.
            ReadKey(rows, static_cast<int>(r), rules, messages);
            return false;
        }
        // Keys run on season by season; only the first and last cycles may be partial.
        const bool follows =
            r == 0 || (rules.dates ? DateFollows(read[r - 1]->date->date, read[r]->date->date,
                                                 rules.periodLength)
                                   : FollowsSeason(read[r - 1]->parts, read[r]->parts, rules.period,
                                                   rules.periodLength));
        if (!follows) {
            messages.ShowError(kNotSameFrequency);
            return false;
        }
    }
    // This is checked after all keys have been read, so a faulty key is reported before a shortage
    // of rows.
    if (rows.Count() <= rules.period) {
        messages.ShowError(kOnlyOneSeason);
        return false;
    }
    return true;
}

bool PrepareXColumn(TTxtRows& rows, IMessageSink& messages) {
    const TColumnType xType = rows.ColumnTypeOf(rows.XColumn);
    const bool noX = rows.XColumn < 0;
    // A missing X column, or one holding text or dates, is replaced by a new number column; the
    // old column stays in the rows, and a date column also gets a new label column.
    if (noX || xType == TColumnType::Text || xType == TColumnType::Date) {
        const int oldX = rows.XColumn;
        const int newX = rows.AddColumn(TColumnType::Number);
        const int newLabels = rows.AddColumn(TColumnType::Text);
        if (newX < 0) return false;
        // Conversion codes outside the lists count as 0, "ID (order)".
        const bool dateMask = xType == TColumnType::Date && rows.DateFunction == 1;
        const double offset = rows.XFromDateString_IDOffset;
        for (int r = 0; r < rows.Count(); ++r) {
            auto& cells = rows.Rows[static_cast<size_t>(r)].Columns;
            // Without an X column the rows are numbered 1, 2, 3 and so on; otherwise they count
            // from the offset, so an offset of 10 gives 10, 11, 12.
            const double x = noX ? r + 1.0 : r + offset;
            cells[static_cast<size_t>(newX)].Text = FormatFloat(x);
            if (dateMask) {
                const std::string text = rows.CellText(r, oldX);
                // A text that DateLabel cannot read is kept unchanged as the label.
                cells[static_cast<size_t>(newLabels)].Text = DateLabel(text).value_or(text);
            }
        }
        rows.XColumn = newX;
        if (dateMask) rows.XLabelsColumn = newLabels;
    }

    // denorm_min is the smallest positive double, so a first X of zero or below already counts as
    // out of order and sends the rows to sorting, as do a NaN and any decrease. Ascending or equal
    // X values leave the rows as they are.
    double maximum = std::numeric_limits<double>::denorm_min();
    for (const double x : rows.ColumnNumbers(rows.XColumn)) {
        if (std::isnan(x) || x < maximum) return SortRowsByColumn(rows, rows.XColumn, messages);
        maximum = x;
    }
    return true;
}

bool SortRowsByColumn(TTxtRows& rows, int column, IMessageSink& messages) {
    if (column < 0) return false;
    std::vector<std::pair<double, size_t>> keys;
    keys.reserve(rows.Rows.size());
    for (int r = 0; r < rows.Count(); ++r) {
        const auto x = rows.CellNumber(r, column);
        // Every cell must be a number; the first that is not stops the sort, reports its 1-based
        // row and leaves the rows unsorted.
        if (!x) {
            messages.ShowError(std::string("Sorting error: \"") + rows.CellText(r, column) +
                               "\" is not a valid number (row " + FormatInt(r + 1) + ").");
            return false;
        }
        keys.emplace_back(*x, static_cast<size_t>(r));
    }
    // stable_sort keeps rows with equal X in the order they were read.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TTxtRow> sorted;
    sorted.reserve(rows.Rows.size());
    // The rows are moved out in key order into a new vector, which then replaces the old rows.
    for (const auto& key : keys) sorted.push_back(std::move(rows.Rows[key.second]));
    rows.Rows = std::move(sorted);
    return true;
}

}  // namespace qv
