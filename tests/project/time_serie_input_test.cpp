/*
 * Tests the input checks that run before a time serie is built from text rows. CheckForTimeSerie
 * reports on missing values, seasonal keys, masks, period lengths, frequencies and date keys.
 * ExtractSeasonParts reads one key into a season and a cycle. PrepareXColumn and SortRowsByColumn
 * give the rows an X column of order numbers or sort them by a numeric X. Each table case expects
 * either a pass with no error or exactly one error text in a recording sink.
 */
#include "project/time_serie_input.h"

#include "project/import/txt_rows_fixture.h"

namespace qv {
namespace {

using TimeSerieInput = TTxtRowsTest;
using T = TColumnType;

// Keys "q/y" for `count` quarters from 1/2001.
TCells QuarterRows(int count) {
    // Row i gets X i + 1, Y 10 + i and the key for quarter i % 4 + 1 of year 2001 + i / 4; e.g. i
    // = 5 gives "2/2002".
    TCells cells;
    for (int i = 0; i < count; ++i)
        cells.push_back({std::to_string(i + 1), std::to_string(10 + i),
                         std::to_string(i % 4 + 1) + "/" + std::to_string(2001 + i / 4)});
    return cells;
}

TTxtRows SeasonalRows(const TSetup& setup, const TCells& cells, const std::string& mask,
                      int periodLength) {
    // Column 0 is X and column 2 the seasonal key column; no Y columns are set.
    TTxtRows rows = RowsOf(setup, cells);
    rows.XColumn = 0;
    rows.SeasonalSupport = true;
    rows.XSeasonalColumn = 2;
    rows.SeasonalMask = mask;
    rows.SeasonalPeriodLength = static_cast<std::uint8_t>(periodLength);
    return rows;
}

struct TInputCase {
    const char* name;
    TTxtRows rows;
    // The expected error text; an empty text means the check must pass and record nothing.
    std::string message;  // empty: the check passes
};

TEST_F(TimeSerieInput, CheckForTimeSerie) {
    // An x or m of -1 means there is no such column.
    const auto plain = [&](const TCells& cells, int x, int m) {
        TTxtRows rows = RowsOf(setup, cells);
        rows.XColumn = x;
        rows.MColumn = m;
        return rows;
    };
    const auto seasonal = [&](int count, const std::string& mask, int period) {
        return SeasonalRows(setup, QuarterRows(count), mask, period);
    };
    TTxtRows noKeyColumn = seasonal(8, "q/y", 2);
    noKeyColumn.XSeasonalColumn = -1;
    // Only months 1 and 2 of each year appear, so the step from 2/2001 to 1/2002 skips ten months.
    TTxtRows monthsWithGap = SeasonalRows(
        setup,
        {{"1", "1", "1/2001"}, {"2", "2", "2/2001"}, {"3", "3", "1/2002"}, {"4", "4", "2/2002"}},
        "m/y", 0);
    // Months 1 to 6 keyed month/quarter/year, with months 4 to 6 in quarter 2.
    TTxtRows monthByQuarter = SeasonalRows(setup,
                                           {{"1", "1", "1/1/2001"},
                                            {"2", "2", "2/1/2001"},
                                            {"3", "3", "3/1/2001"},
                                            {"4", "4", "4/2/2001"},
                                            {"5", "5", "5/2/2001"},
                                            {"6", "6", "6/2/2001"}},
                                           "m/q/y", 1);
    TTxtRows month13 =
        SeasonalRows(setup, {{"1", "1", "12/2001"}, {"2", "2", "13/2001"}}, "m/y", 0);
    TTxtRows month0ByQuarter =
        SeasonalRows(setup, {{"1", "1", "1/1"}, {"2", "2", "0/1"}}, "m/q", 1);

    std::vector<TInputCase> cases;
    cases.push_back({"no rows", RowsOf(setup, {}), "No data for import."});
    // Without an X column, the empty first cells are not checked.
    cases.push_back({"no X column", plain({{"", "1"}, {"", "2"}}, -1, -1), ""});
    // A cell holding only a blank counts as NULL.
    cases.push_back(
        {"empty X cell", plain({{"1", "1"}, {" ", "2"}}, 0, -1), "X column contains NULL values."});
    cases.push_back(
        {"empty M cell", plain({{"1", "1"}, {"2", ""}}, 0, 1), "M column contains NULL values."});
    cases.push_back({"8 quarters", seasonal(8, "q/y", 2), ""});
    // Consecutive keys may leave the first and the last cycle partial.
    cases.push_back({"7 quarters", seasonal(7, "q/y", 2), ""});
    // Dropping the first of ten quarters leaves 2/2001 to 2/2003, which are still consecutive.
    TTxtRows fromSecondQuarter = SeasonalRows(setup, QuarterRows(10), "q/y", 2);
    fromSecondQuarter.Rows.erase(fromSecondQuarter.Rows.begin());
    cases.push_back({"9 quarters from the second", fromSecondQuarter, ""});
    const char* notSame = "Seasonal period values have not same frequency.";
    // Removing row 4 ("1/2002") makes the keys jump from 4/2001 to 2/2002.
    TTxtRows gap = seasonal(9, "q/y", 2);
    gap.Rows.erase(gap.Rows.begin() + 4);
    cases.push_back({"a quarter missing in the middle", gap, notSame});
    TTxtRows repeated = seasonal(9, "q/y", 2);
    // Row 5 repeats row 4's key "1/2002".
    repeated.Rows[5].Columns[2].Text = repeated.Rows[4].Columns[2].Text;
    cases.push_back({"a quarter repeated", repeated, notSame});
    TTxtRows swapped = seasonal(8, "q/y", 2);
    // Swapping rows 2 and 3 puts 4/2001 before 3/2001.
    std::swap(swapped.Rows[2].Columns[2].Text, swapped.Rows[3].Columns[2].Text);
    cases.push_back({"two quarters out of order", swapped, notSame});
    TTxtRows nextYearTooLate = seasonal(8, "q/y", 2);
    // Row 4 becomes "1/2003", so after 4/2001 a whole year is missing.
    nextYearTooLate.Rows[4].Columns[2].Text = "1/2003";
    cases.push_back({"a year skipped", nextYearTooLate, notSame});
    // Three or four quarters from 1/2001 all lie within 2001, while seven quarters above pass.
    cases.push_back(
        {"3 quarters", seasonal(3, "q/y", 2), "No sense for seasonal - only one season."});
    cases.push_back(
        {"4 quarters", seasonal(4, "q/y", 2), "No sense for seasonal - only one season."});
    cases.push_back({"no key column", noKeyColumn, "Field for seasonal data is not selected."});
    cases.push_back({"invalid mask", seasonal(8, "qq/y", 2), "Invalid seasonal mask."});
    // Period length 0 needs an m in the mask and 1 needs both m and q, so "q/y" fails both; 200 is
    // not a known length and gets the same message.
    cases.push_back({"month by year needs M", seasonal(8, "q/y", 0),
                     "Selected Seasonal \"period length\" not in specified \"Seasonal mask\"."});
    cases.push_back({"month by quarter needs M and Q", seasonal(8, "q/y", 1),
                     "Selected Seasonal \"period length\" not in specified \"Seasonal mask\"."});
    cases.push_back({"unknown period length", seasonal(8, "q/y", 200),
                     "Selected Seasonal \"period length\" not in specified \"Seasonal mask\"."});
    // The mask "q/y/d" asks for a third part that the first key "1/2001" lacks; the message quotes
    // that key and the mask.
    cases.push_back({"key not fitting the mask", seasonal(8, "q/y/d", 2),
                     "Column values is not possible transfer to Seasonal with this specified "
                     "mask:\rValue = 1/2001\rMask = q/y/d"});
    cases.push_back({"months, two of each with a gap", monthsWithGap, notSame});
    cases.push_back({"month by quarter", monthByQuarter, ""});
    // The range follows the period: 1..12 for a month by year, 1..3 for a month within a quarter
    // and 1..4 for a quarter. The message quotes the key.
    cases.push_back(
        {"month 13", month13, "Season number is not in range 1..12.\rValue = 13/2001."});
    cases.push_back({"month 0 by quarter", month0ByQuarter,
                     "Season number is not in range 1..3.\rValue = 0/1."});
    TTxtRows quarter5 = seasonal(8, "q/y", 2);
    // Row 3's "4/2001" becomes "5/2001".
    quarter5.Rows[3].Columns[2].Text = "5/2001";
    cases.push_back(
        {"quarter 5", quarter5, "Season number is not in range 1..4.\rValue = 5/2001."});

    for (const TInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingMessageSink sink;
        EXPECT_EQ(CheckForTimeSerie(c.rows, sink), c.message.empty());
        const auto errors = sink.Texts(TMessageKind::Error);
        if (c.message.empty())
            EXPECT_TRUE(errors.empty());
        else
            EXPECT_EQ(errors, std::vector<std::string>{c.message});
    }
}

// Seasons without a key column (a plain frequency) and from a date column.
TEST_F(TimeSerieInput, CheckFrequencyAndDateSeasons) {
    // Period length 3 with no key column: seasons come from SeasonalFrequency, counted on from
    // SeasonalFirstSeason.
    const auto frequency = [&](int count, int s, int first) {
        TTxtRows rows = SeasonalRows(setup, QuarterRows(count), "", 3);
        rows.XSeasonalColumn = -1;
        rows.SeasonalFrequency = s;
        rows.SeasonalFirstSeason = first;
        return rows;
    };
    // Keys are read as dates: period length 4 for months, 5 for quarters, 6 for weeks and 7 for
    // days.
    const auto dates = [&](std::vector<std::string> keys, int periodLength) {
        TCells cells;
        for (size_t i = 0; i < keys.size(); ++i)
            cells.push_back({std::to_string(i + 1), std::to_string(10 + i), keys[i]});
        return SeasonalRows(setup, cells, "", periodLength);
    };
    const char* notSame = "Seasonal period values have not same frequency.";
    const char* oneSeason = "No sense for seasonal - only one season.";
    std::vector<TInputCase> cases;
    cases.push_back({"frequency 4 from season 3", frequency(9, 4, 3), ""});
    cases.push_back({"frequency 1", frequency(9, 1, 1),
                     "Seasonal frequency must be a whole number from 2 to 366."});
    // 900 rows are more than enough values for a frequency of 367, so only the range rule can
    // fail.
    cases.push_back({"frequency 367", frequency(900, 367, 1),
                     "Seasonal frequency must be a whole number from 2 to 366."});
    cases.push_back(
        {"first season 5 of 4", frequency(9, 4, 5), "First season must be from 1 to 4."});
    // Twelve values at frequency 12 from season 1 fill exactly one cycle.
    cases.push_back({"frequency 12, 12 values", frequency(12, 12, 1), oneSeason});
    cases.push_back(
        {"months from June", dates({"1920-06-01", "1920-07-01", "1920-08-01"}, 4), oneSeason});
    std::vector<std::string> months;
    // Dates 28.11.1920 to 28.12.1921 in d.m.yyyy: months 11 and 12 of 1920, then all of 1921.
    for (int i = 10; i < 24; ++i)
        months.push_back("28." + std::to_string(i % 12 + 1) + "." + std::to_string(1920 + i / 12));
    cases.push_back({"14 months from November, d.m.yyyy", dates(months, 4), ""});
    // Month-end dates in d/m/yyyy fall in quarters 1 to 4 of 2001 and quarter 1 of 2002.
    cases.push_back({"quarters by month ends",
                     dates({"31/3/2001", "30/6/2001", "30/9/2001", "31/12/2001", "31/3/2002"}, 5),
                     ""});
    // March is missing between February and April.
    cases.push_back(
        {"a month skipped", dates({"2001-01-01", "2001-02-01", "2001-04-01"}, 4), notSame});
    // Four weekly dates stay within one 52-week cycle even though they cross a year end.
    cases.push_back(
        {"weeks", dates({"2001-12-17", "2001-12-24", "2001-12-31", "2002-01-07"}, 6), oneSeason});
    cases.push_back(
        {"days, a day repeated", dates({"2001-12-17", "2001-12-18", "2001-12-18"}, 7), notSame});
    std::vector<std::string> days;
    for (int d = 1; d <= 9; ++d) days.push_back("2024-02-0" + std::to_string(d));
    cases.push_back({"nine days", dates(days, 7), ""});
    // "2001-02-30" has the form of a date but names no real day, so it is quoted in the not-a-date
    // message.
    cases.push_back({"not a date", dates({"2001-02-30", "2001-03-01"}, 4),
                     "Seasonal key is not a date (yyyy-mm-dd, d.m.yyyy or d/m/yyyy):\rValue = "
                     "2001-02-30"});
    for (const TInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingMessageSink sink;
        EXPECT_EQ(CheckForTimeSerie(c.rows, sink), c.message.empty());
        const auto errors = sink.Texts(TMessageKind::Error);
        if (c.message.empty())
            EXPECT_TRUE(errors.empty());
        else
            EXPECT_EQ(errors, std::vector<std::string>{c.message});
    }
}

TEST_F(TimeSerieInput, ExtractSeasonParts) {
    TTxtRows rows(setup);
    rows.SeasonalMask = "y.m.d";
    rows.SeasonalPeriodLength = 0;
    // With period length 0 the season is the month and the cycle the year, so the day part 3 is
    // ignored.
    EXPECT_EQ(ExtractSeasonParts(rows, "2005.11.3", messages), (TSeasonAndCycle{11, 2005}));
    rows.SeasonalMask = "m/q";
    rows.SeasonalPeriodLength = 1;
    // With period length 1, month 11 is the second month of its quarter (10, 11, 12), and the
    // cycle is the q part, 4.
    EXPECT_EQ(ExtractSeasonParts(rows, "11/4", messages), (TSeasonAndCycle{2, 4}));
    EXPECT_TRUE(messages.Entries().empty());
    rows.SeasonalMask = "m/y";
    // "m/y" lacks the q that period length 1 needs, so the result is empty and one error quotes
    // the key.
    EXPECT_FALSE(ExtractSeasonParts(rows, "11/2005", messages));
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{"Selected Seasonal \"Period length\" not found in seasonal "
                                       "value\".\rValue = 11/2005."});
}

TEST_F(TimeSerieInput, PrepareXColumnMakesOrderNumbers) {
    // No X column: 1, 2, 3 whatever the offset.
    TTxtRows none = RowsOf(setup, {{"a", "1"}, {"b", "2"}, {"c", "3"}}, T::Number);
    none.XFromDateString_IDOffset = 7;
    ASSERT_TRUE(PrepareXColumn(none, messages));
    // Two columns are appended: order numbers 1, 2, 3 at index 2, which becomes X, and an empty
    // text column at index 3. No labels column is chosen, and offset 7 has no effect.
    EXPECT_EQ(none.XColumn, 2);
    EXPECT_EQ(none.XLabelsColumn, -1);
    EXPECT_EQ(CellsOf(none),
              (TCells{{"a", "1", "1", ""}, {"b", "2", "2", ""}, {"c", "3", "3", ""}}));
    EXPECT_EQ(TypesOf(none), (std::vector<T>{T::Number, T::Number, T::Number, T::Text}));

    // A text X column: offset, offset + 1, …; the texts do not become labels.
    TTxtRows text = RowsOf(setup, {{"Jan", "1"}, {"Feb", "2"}, {"Mar", "3"}}, T::Text);
    text.XColumn = 0;
    text.XFromDateString_IDOffset = 5;
    text.StringFunction = 9;  // unknown codes count as "ID (order)"
    ASSERT_TRUE(PrepareXColumn(text, messages));
    EXPECT_EQ(text.XColumn, 2);
    // Rows 0 and 2 get 5 and 7 from offset 5.
    EXPECT_EQ(text.CellText(0, 2), "5");
    EXPECT_EQ(text.CellText(2, 2), "7");
    EXPECT_EQ(text.XLabelsColumn, -1);

    // A date X column with "Mask": labels "dd.mm.yyyy".
    TTxtRows dates =
        RowsOf(setup, {{"2024-01-31", "1"}, {"1.2.2024", "2"}, {"29/02/2024 10:00", "3"}}, T::Date);
    dates.XColumn = 0;
    // Column 3 receives the labels, and each cell that parses as a date is rewritten as
    // dd.mm.yyyy.
    dates.DateFunction = 1;
    dates.XFromDateString_IDOffset = 0;
    ASSERT_TRUE(PrepareXColumn(dates, messages));
    EXPECT_EQ(dates.XLabelsColumn, 3);
    EXPECT_EQ(dates.CellText(0, 3), "31.01.2024");
    EXPECT_EQ(dates.CellText(1, 3), "01.02.2024");
    EXPECT_EQ(dates.CellText(2, 3), "29/02/2024 10:00") << "a text that is no date stays as it is";
    // X from offset 0 starts at 0, which counts as unordered: sorted, already ascending.
    EXPECT_EQ(dates.CellText(0, 2), "0");
    EXPECT_EQ(dates.CellText(2, 2), "2");

    TTxtRows dateId = RowsOf(setup, {{"2024-01-31", "1"}, {"2024-02-29", "2"}}, T::Date);
    dateId.XColumn = 0;
    dateId.DateFunction = 4;  // unknown: "ID (order)"
    ASSERT_TRUE(PrepareXColumn(dateId, messages));
    // With an order-number date function no labels are kept, so column 3 stays empty.
    EXPECT_EQ(dateId.XLabelsColumn, -1);
    EXPECT_EQ(dateId.CellText(1, 3), "");
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(TimeSerieInput, PrepareXColumnSortsUnorderedRows) {
    struct TSortCase {
        const char* name;
        TCells cells;
        TCells sorted;
    };
    // Each case is sorted in place by the numeric X column, which stays column 0. Rows with equal
    // X keep their input order, and "1,5" is read with a comma decimal.
    const std::vector<TSortCase> cases = {
        {"3, 1, 2", {{"3", "c"}, {"1", "a"}, {"2", "b"}}, {{"1", "a"}, {"2", "b"}, {"3", "c"}}},
        {"equal X keep their order",
         {{"2", "b1"}, {"1", "a"}, {"2", "b2"}, {"2", "b3"}},
         {{"1", "a"}, {"2", "b1"}, {"2", "b2"}, {"2", "b3"}}},
        {"a first 0 goes through the sort",
         {{"0", "a"}, {"1", "b"}, {"1,5", "c"}},
         {{"0", "a"}, {"1", "b"}, {"1,5", "c"}}},
        {"negative values",
         {{"-1", "a"}, {"-3", "b"}, {"2", "c"}},
         {{"-3", "b"}, {"-1", "a"}, {"2", "c"}}},
    };
    for (const TSortCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTxtRows rows = RowsOf(setup, c.cells, T::Number);
        rows.XColumn = 0;
        EXPECT_TRUE(PrepareXColumn(rows, messages));
        EXPECT_EQ(CellsOf(rows), c.sorted);
        EXPECT_EQ(rows.XColumn, 0);
    }
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(TimeSerieInput, SortRefusesTextCellsAndMovesNothing) {
    // A cell that is not a number stops the sort before any row moves; the error names the cell
    // text and its one-based row.
    TTxtRows rows = RowsOf(setup, {{"3", "c"}, {"1", "a"}, {"x", "b"}}, T::Number);
    rows.XColumn = 0;
    EXPECT_FALSE(PrepareXColumn(rows, messages));
    EXPECT_EQ(CellsOf(rows), (TCells{{"3", "c"}, {"1", "a"}, {"x", "b"}}));
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{"Sorting error: \"x\" is not a valid number (row 3)."});

    // Column -1 is refused, as is column 1, whose cells are not numbers. byText sorts by its
    // second column's numbers 2, 1, and the letters move with them.
    EXPECT_FALSE(SortRowsByColumn(rows, -1, messages));
    EXPECT_FALSE(SortRowsByColumn(rows, 1, messages)) << "column 1 holds texts";
    TTxtRows byText = RowsOf(setup, {{"b", "2"}, {"a", "1"}});
    EXPECT_TRUE(SortRowsByColumn(byText, 1, messages));
    EXPECT_EQ(CellsOf(byText), (TCells{{"a", "1"}, {"b", "2"}}));
}

}  // namespace
}  // namespace qv
