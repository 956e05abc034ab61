/*
 * Prepares and checks the choices that turn a table into a time serie. Column helpers find columns
 * by type and title (NumberColumns, FindXColumn, TryToFindY) so a dialog can preselect them, and
 * the fixed lists give items whose index is the stored value. ApplyTimeSerieChoices copies every
 * choice into the TTxtRows first and validates afterwards, so the table holds the choices even
 * when false is returned. Each failure is reported through the IMessageSink before false is
 * returned.
 */
#include "project/view_models/time_serie_choices.h"

#include <algorithm>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/seasonal_key.h"
#include "base/text.h"
#include "project/time_serie_input.h"
#include "settings/setup.h"
#include "stat/value_format.h"

namespace qv {
namespace {

// The offset settings keep room for the row numbers added to them.
constexpr long long kOffsetLimit = 1'000'000'000;

// Text that ParseInt rejects, or a value beyond ±1,000,000,000, falls back to the global offset.
// For example, "12" gives 12, while "abc" or "5000000000" give the global setting. The limit also
// keeps the cast to int lossless.
int OffsetOrGlobal(const std::string& typed, const TSetup& global) {
    const auto value = ParseInt(typed);
    if (!value || *value < -kOffsetLimit || *value > kOffsetLimit)
        return global.XFromDateString_IDOffset;
    return static_cast<int>(*value);
}

// Texts that files commonly hold for a missing value.
bool LooksLikeMissingMarker(std::string_view text) {
    // Compares the whole text with each marker, ignoring ASCII letter case, so "NaN" and "N/A"
    // match.
    for (const char* marker :
         {"na", "n/a", "#n/a", "nan", "null", "none", "missing", "-", ".", "?"})
        if (EqualsIgnoreAsciiCase(text, marker)) return true;
    return false;
}

// A Y or weight column that is no number column, and its first value that
// reads as no number (a marker of missing values the NullValue setting does
// not name, most often).
std::string NotNumberColumnMessage(const TTxtRows& rows, int column) {
    // The reported value is the first cell that is non-empty and not read by NormalizedNumber;
    // rows too short for the column and empty cells are skipped. Example: "NA" in row 5 gives
    // `Field nr. 3. is not a number column: its value in row 5 is "NA" (the setting NullValue
    // …).`. Row numbers are 1-based. When no such cell exists, the message ends right after
    // "column".
    std::string text = ColumnCaption(rows, column) + " is not a number column";
    const auto index = static_cast<size_t>(column);
    for (size_t r = 0; r < rows.Rows.size(); ++r) {
        const std::vector<TTxtColumn>& cells = rows.Rows[r].Columns;
        if (index >= cells.size() || cells[index].Text.empty() ||
            NormalizedNumber(cells[index].Text))
            continue;
        const std::string& cell = cells[index].Text;
        text += ": its value in row " + FormatInt(static_cast<long long>(r) + 1) + " is \"" + cell +
                "\"";
        if (LooksLikeMissingMarker(cell))
            text += " (the setting NullValue names the text read as a missing value)";
        break;
    }
    return text + ".";
}

}  // namespace

// The three-value minimum is tested before and after rows.Check. For example, 4 loaded rows with 2
// empty ones pass the first test and fail the second.
bool LoadRowsForTimeSerie(TTxtRows& rows, const IDataGrid& grid, IMessageSink& messages) {
    const auto fail = [&](const char* text) {
        messages.ShowError(text);
        return false;
    };
    const char* tooFew = "For creating new \"TIME SERIE project\" you need at least 3 values.";
    rows.LoadFromGrid(grid);
    if (rows.Count() < 3) return fail(tooFew);
    if (!rows.Check(true, false))
        return fail("Problem with data. \"Time serie project\" could not be created.");
    // Empty rows the check removed can leave too few.
    if (rows.Count() < 3) return fail(tooFew);
    return true;
}

// Column indexes are shown 1-based, so index 0 reads "Field nr. 1.".
std::string ColumnCaption(const TTxtRows& rows, int column) {
    std::string caption = std::string("Field nr. ") + FormatInt(column + 1) + ".";
    const std::string title = rows.TitleOf(column);
    if (!title.empty()) caption.append(" (").append(title).append(")");
    return caption;
}

std::vector<int> NumberColumns(const TTxtRows& rows) {
    std::vector<int> columns;
    for (int c = 0; c < rows.ColumnCount(); ++c)
        if (rows.ColumnTypeOf(c) == TColumnType::Number) columns.push_back(c);
    return columns;
}

int FindXColumn(const TTxtRows& rows) {
    for (int c = 0; c < rows.ColumnCount(); ++c) {
        // The title is trimmed and lowercased before comparison, so " Year " matches; the
        // lowest-index match wins.
        const std::string title = LowerAscii(TrimBlanks(rows.TitleOf(c)));
        if (title == "x" || title == "year" || title == "date" || title == "time") return c;
    }
    return -1;
}

int TryToFindY(const TTxtRows& rows, bool tryToFindY) {
    if (!tryToFindY) return -1;
    const int x = FindXColumn(rows);
    // Only number columns are candidates, in index order; skipping the X column stops a "year"
    // column from becoming Y.
    for (int c : NumberColumns(rows)) {
        if (c == x) continue;
        const std::string title = rows.TitleOf(c);
        if (!title.empty() && (title.front() == 'Y' || title.front() == 'y')) return c;
    }
    return -1;
}

const std::vector<std::string>& DateFunctionItems() {
    static const std::vector<std::string> items{"ID (order)", "Mask"};
    return items;
}

const std::vector<std::string>& StringFunctionItems() {
    static const std::vector<std::string> items{"ID (order)"};
    return items;
}

const std::vector<std::string>& PeriodLengthItems() {
    static const std::vector<std::string> items{"Month by year",
                                                "Month by quarter",
                                                "Quarter",
                                                "Frequency (no key column)",
                                                "Date: month of year",
                                                "Date: quarter",
                                                "Date: week of year",
                                                "Date: day of week"};
    return items;
}

// Every period length except Frequency reads its seasons from a key column.
bool PeriodLengthNeedsKeyColumn(int periodLength) {
    return periodLength != static_cast<int>(TSeasonalPeriodLength::Frequency);
}

bool PeriodLengthNeedsMask(int periodLength) {
    return IsMaskPeriodLength(periodLength);
}

bool ApplyTimeSerieChoices(TTxtRows& rows, const TTimeSerieChoices& choices, const TSetup& global,
                           IMessageSink& messages) {
    rows.Remark = choices.Remark;
    // Negative indexes from the choices are clamped to -1 (none), so later checks only need to
    // test column >= 0.
    rows.XColumn = std::max(choices.XColumn, -1);
    rows.MColumn = std::max(choices.MColumn, -1);
    rows.XLabelsColumn = std::max(choices.XLabelsColumn, -1);
    rows.XSeasonalColumn = std::max(choices.XSeasonalColumn, -1);
    rows.YColumns.clear();
    // The Y columns are stored as the text of their indexes, in the chosen order.
    for (int column : choices.YColumns) rows.YColumns.push_back(FormatInt(column));
    // An unset optional leaves the table's existing value in place.
    if (choices.DateFunction) rows.DateFunction = *choices.DateFunction;
    if (choices.StringFunction) rows.StringFunction = *choices.StringFunction;
    if (choices.SeasonalPeriodLength) rows.SeasonalPeriodLength = *choices.SeasonalPeriodLength;
    rows.XFromDateString_IDOffset = OffsetOrGlobal(choices.XFromDateString_IDOffset, global);
    rows.SeasonalSupport = choices.SeasonalSupport;
    rows.SeasonalMask = choices.SeasonalMask;
    rows.SeasonalFrequency = choices.SeasonalFrequency;
    rows.SeasonalFirstSeason = choices.SeasonalFirstSeason;

    const auto fail = [&](const std::string& text) {
        messages.ShowError(text);
        return false;
    };
    // These checks run after everything has been written, so a refused call still leaves the table
    // changed.
    if (choices.YColumns.empty()) return fail("Y axis column is not specified.");
    const int columns = rows.ColumnCount();
    const auto exists = [&](int column) { return column >= 0 && column < columns; };
    // Optional columns are checked only when chosen; an index at or past ColumnCount is reported
    // 1-based.
    for (int column : {rows.XColumn, rows.MColumn, rows.XLabelsColumn, rows.XSeasonalColumn})
        if (column >= 0 && !exists(column))
            return fail(std::string("Field nr. ") + FormatInt(column + 1) + ". does not exist.");
    // The Y columns and the weight column must also be typed number. The first column that fails
    // stops the check, and the message names its first non-numeric value.
    std::vector<int> numeric = choices.YColumns;
    if (rows.MColumn >= 0) numeric.push_back(rows.MColumn);
    for (int column : numeric) {
        if (!exists(column))
            return fail(std::string("Field nr. ") + FormatInt(column + 1) + ". does not exist.");
        if (rows.ColumnTypeOf(column) != TColumnType::Number)
            return fail(NotNumberColumnMessage(rows, column));
    }
    // The table-level checks of CheckForTimeSerie decide the result, which is returned as is.
    return CheckForTimeSerie(rows, messages);
}

}  // namespace qv
