/*
 * Tests the choices made when a table of text rows becomes a time serie: column captions, which
 * columns hold numbers, guessing the X and Y columns from their titles, the period and function
 * lists, and ApplyTimeSerieChoices writing or refusing the choices. It also covers the list for
 * picking several Y columns and loading rows from a grid. Most tests start from Table, a
 * five-column table typed by Check. A refused apply returns false and reports one error through
 * the message sink it was given. The fixture's messages sink keeps its entries across calls within
 * a test.
 */
#include "project/view_models/time_serie_choices.h"

#include "project/import/table_grid.h"
#include "project/import/txt_rows_fixture.h"
#include "project/view_models/more_axis_list.h"

namespace qv {
namespace {

using TimeSerieChoices = TTxtRowsTest;
using T = TColumnType;

// Columns: date text, number "Sales", number "yield", text, number without title.
TTxtRows Table(const TSetup& setup) {
    // The first line supplies titles. The last title is a blank, which leaves column 5 untitled in
    // its caption. Check then types each column from its values.
    TTxtRows rows(setup);
    rows.FirstRowAreNames = true;
    TRecordingMessageSink sink;
    rows.LoadFromLines({"When;Sales;yield;Note; ", "Jan;1;5;a;7", "Feb;2;6;b;8", "Mar;3;7;c;9"},
                       sink);
    rows.Check(true, true);
    return rows;
}

TEST_F(TimeSerieChoices, CaptionsNumberColumnsAndY) {
    const TTxtRows rows = Table(setup);
    ASSERT_EQ(rows.ColumnCount(), 5);
    ASSERT_EQ(rows.Titles.size(), 5u);
    // Captions number columns from 1 and add the title in parentheses only when there is one.
    EXPECT_EQ(ColumnCaption(rows, 0), "Field nr. 1. (When)");
    EXPECT_EQ(ColumnCaption(rows, 4), "Field nr. 5.");
    EXPECT_EQ(NumberColumns(rows), (std::vector<int>{1, 2, 4}));
    // Y is the first number column whose title starts with y in either case. Here only yield
    // qualifies, but once ySales exists at index 1 it wins over Yield at 2. With the second
    // argument false, no column is found.
    EXPECT_EQ(TryToFindY(rows, true), 2);
    EXPECT_EQ(TryToFindY(rows, false), -1);
    TTxtRows noY = rows;
    noY.Titles[2] = "Yield";
    noY.Titles[1] = "ySales";
    EXPECT_EQ(TryToFindY(noY, true), 1);
    noY.Titles = {"Year"};  // a text column is never Y
    EXPECT_EQ(TryToFindY(noY, true), -1);
    EXPECT_EQ(
        PeriodLengthItems(),
        (std::vector<std::string>{"Month by year", "Month by quarter", "Quarter",
                                  "Frequency (no key column)", "Date: month of year",
                                  "Date: quarter", "Date: week of year", "Date: day of week"}));
    EXPECT_EQ(DateFunctionItems(), (std::vector<std::string>{"ID (order)", "Mask"}));
    EXPECT_EQ(StringFunctionItems(), (std::vector<std::string>{"ID (order)"}));
}

TEST_F(TimeSerieChoices, XIsFoundByItsTitleAndIsNeverY) {
    struct Case {
        std::vector<std::string> titles;
        int x, y;
    };
    // Columns: text, number, number, text, number.
    const std::vector<Case> cases = {
        {{"When", "Sales", "yield", "Note", ""}, -1, 2},
        {{"Date", "Sales", "yield", "Note", ""}, 0, 2},
        {{"When", " YEAR ", "yield", "Note", ""}, 1, 2},
        {{"When", "year", "y", "Time", "x"}, 1, 2},
        {{"When", "Sales", "Yearly", "x", ""}, 3, 2},
        {{"When", "Year", "Sales", "Note", ""}, 1, -1},
        {{"When", "Sales", "yield", "Note", "TIME"}, 4, 2},
        {{"timer", "x1", "dates", "Note", ""}, -1, -1},
    };
    // X is the first column whose title, trimmed and in any case, is Date, Year, Time or x.
    // Partial matches such as timer, x1 and dates do not count, and X may be a text column. Y
    // skips the X column: with year as X, the title y wins; with Year as X and no other y title,
    // there is no Y.
    TTxtRows rows = Table(setup);
    for (const Case& c : cases) {
        rows.Titles = c.titles;
        SCOPED_TRACE(c.titles[0] + "|" + c.titles[1] + "|" + c.titles[2]);
        EXPECT_EQ(FindXColumn(rows), c.x);
        EXPECT_EQ(TryToFindY(rows, true), c.y);
    }
}

TEST_F(TimeSerieChoices, ApplyWritesEveryChoice) {
    TTxtRows rows = Table(setup);
    rows.DateFunction = 1;
    TTimeSerieChoices choices;
    choices.Remark = {"Title", "Second", "Month", "Units"};
    choices.XColumn = 0;
    choices.MColumn = 4;
    choices.XLabelsColumn = 3;
    choices.YColumns = {2, 1};
    choices.StringFunction = 0;
    choices.SeasonalPeriodLength = 0;
    // The offset text is trimmed and read as an integer; " 12 " stores 12.
    choices.XFromDateString_IDOffset = " 12 ";
    choices.SeasonalMask = "m/y";
    ASSERT_TRUE(ApplyTimeSerieChoices(rows, choices, setup, messages));
    EXPECT_EQ(rows.Remark, choices.Remark);
    EXPECT_EQ(rows.XColumn, 0);
    EXPECT_EQ(rows.MColumn, 4);
    EXPECT_EQ(rows.XLabelsColumn, 3);
    EXPECT_EQ(rows.XSeasonalColumn, -1);
    // Y columns are stored as text, in the order they were chosen.
    EXPECT_EQ(rows.YColumns, (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(rows.DateFunction, 1) << "nothing selected keeps the value";
    EXPECT_EQ(rows.SeasonalPeriodLength, 0);
    EXPECT_EQ(rows.XFromDateString_IDOffset, 12);
    // Seasonal support was not chosen, so no seasonal column is set and the flag stays off.
    EXPECT_FALSE(rows.SeasonalSupport);
    EXPECT_EQ(rows.SeasonalMask, "m/y");
    EXPECT_TRUE(messages.Entries().empty());

    // Text that is not an integer falls back to the setup's global offset, here 3.
    choices.XFromDateString_IDOffset = "1.5";
    setup.XFromDateString_IDOffset = 3;
    ASSERT_TRUE(ApplyTimeSerieChoices(rows, choices, setup, messages));
    EXPECT_EQ(rows.XFromDateString_IDOffset, 3) << "not an integer: the global setting";
}

// A plain frequency needs no key column and no mask; its seasons and first
// season reach the table.
TEST_F(TimeSerieChoices, FrequencyChoicesReachTheTable) {
    // Only code 3 (Frequency) needs no key column, and only codes 0 to 2, the month and quarter
    // layouts, need a mask.
    for (int code = 0; code <= 7; ++code) {
        EXPECT_EQ(PeriodLengthNeedsKeyColumn(code), code != 3) << code;
        EXPECT_EQ(PeriodLengthNeedsMask(code), code <= 2) << code;
    }
    TTxtRows rows = Table(setup);
    TTimeSerieChoices choices;
    choices.YColumns = {1};
    choices.SeasonalSupport = true;
    choices.SeasonalPeriodLength = 3;
    // With a frequency of 2 the first season must lie in 1..2, so 2 is stored and 3 is refused
    // with that range in the message.
    choices.SeasonalFrequency = 2;
    choices.SeasonalFirstSeason = 2;
    ASSERT_TRUE(ApplyTimeSerieChoices(rows, choices, setup, messages));
    EXPECT_EQ(rows.SeasonalFrequency, 2);
    EXPECT_EQ(rows.SeasonalFirstSeason, 2);
    choices.SeasonalFirstSeason = 3;
    TRecordingMessageSink sink;
    EXPECT_FALSE(ApplyTimeSerieChoices(rows, choices, setup, sink));
    EXPECT_EQ(sink.Texts(TMessageKind::Error),
              std::vector<std::string>{"First season must be from 1 to 2."});
}

TEST_F(TimeSerieChoices, ApplyRefusesBadChoices) {
    struct TCase {
        const char* name;
        std::vector<int> y;
        int x, m;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"no Y", {}, 0, -1, "Y axis column is not specified."},
        {"text Y",
         {3},
         0,
         -1,
         "Field nr. 4. (Note) is not a number column: its value in row 1 is \"a\"."},
        {"text M",
         {1},
         0,
         0,
         "Field nr. 1. (When) is not a number column: its value in row 1 is \"Jan\"."},
        {"missing Y", {7}, 0, -1, "Field nr. 8. does not exist."},
        {"missing X", {1}, 5, -1, "Field nr. 6. does not exist."},
    };
    // Each case triggers one refusal and expects exactly that message: an empty Y list, a text
    // column as Y or M, or an index past the five columns. Messages count fields and rows from 1,
    // so index 7 is Field nr. 8, and the Note value in the first data row is row 1.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTxtRows rows = Table(setup);
        TRecordingMessageSink sink;
        TTimeSerieChoices choices;
        choices.YColumns = c.y;
        choices.XColumn = c.x;
        choices.MColumn = c.m;
        EXPECT_FALSE(ApplyTimeSerieChoices(rows, choices, setup, sink));
        EXPECT_EQ(sink.Texts(TMessageKind::Error), std::vector<std::string>{c.message});
    }
    // The input checks run last.
    TTxtRows rows = Table(setup);
    // Blanking the X cell of the second data row passes the column checks and is caught only by
    // the null check.
    rows.Rows[1].Columns[0].Text = "";
    TTimeSerieChoices choices;
    choices.YColumns = {1};
    choices.XColumn = 0;
    // The fixture sink held no errors before this call, so only this message is expected.
    EXPECT_FALSE(ApplyTimeSerieChoices(rows, choices, setup, messages));
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{"X column contains NULL values."});
}

// A file's marker of missing values ("NA") makes its column text: the message
// names the value and the setting that reads it as missing, and with that
// setting the column is a number column with a gap.
TEST_F(TimeSerieChoices, AMissingValueMarkerIsNamed) {
    // Reloads on each call so the table is typed under the current NullValue setting.
    const auto load = [&] {
        TTxtRows rows(setup);
        rows.FirstRowAreNames = true;
        TRecordingMessageSink sink;
        rows.LoadFromLines({"t;v", "1;5", "2;NA", "3;7", "4;8"}, sink);
        rows.Check(true, true);
        return rows;
    };
    TTimeSerieChoices choices;
    choices.YColumns = {1};
    choices.XColumn = 0;
    TTxtRows rows = load();
    TRecordingMessageSink sink;
    EXPECT_FALSE(ApplyTimeSerieChoices(rows, choices, setup, sink));
    EXPECT_EQ(sink.Texts(TMessageKind::Error),
              std::vector<std::string>{
                  "Field nr. 2. (v) is not a number column: its value in row 2 is \"NA\" (the "
                  "setting NullValue names the text read as a missing value)."});

    // Here NullValue "na" matches the file's NA despite the different case, turning the column
    // into numbers with a gap.
    setup.NullValue = "na";
    rows = load();
    EXPECT_EQ(rows.ColumnTypeOf(1), T::Number);
    EXPECT_TRUE(ApplyTimeSerieChoices(rows, choices, setup, messages));
}

TEST_F(TimeSerieChoices, MoreAxisList) {
    TTxtRows rows = Table(setup);
    // The list holds only the number columns (keys 1, 2 and 4), all checked at first.
    TMoreAxisList list(rows);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Enabled());
    EXPECT_EQ(list.Items()[0].Caption, "Field nr. 2. (Sales)");
    EXPECT_EQ(list.SelectedKeys(), (std::vector<int>{1, 2, 4}));
    EXPECT_FALSE(list.CanMoveUp(0));
    EXPECT_FALSE(list.CanMoveDown(2));

    // Columns C (4) and A (1) checked, C moved before A.
    list.SetSelected(1, false);
    // With key 2 unchecked, moving key 4 up twice gives the order 4, 1, 2, so the checked keys
    // read 4 then 1. MoveUp returns the item's new index.
    EXPECT_EQ(list.MoveUp(2), 1);
    EXPECT_EQ(list.MoveUp(1), 0);
    EXPECT_EQ(list.SelectedKeys(), (std::vector<int>{4, 1}));
    EXPECT_TRUE(list.Accept(messages));
    // Moving key 4 back down returns index 1, and its caption moves with it.
    EXPECT_EQ(list.MoveDown(0), 1);
    EXPECT_EQ(list.Items()[1].Key, 4);
    EXPECT_EQ(list.Items()[1].Caption, "Field nr. 5.");

    // Unchecking key 1 leaves one checked column, below the minimum of two, so Accept refuses with
    // an information message.
    list.SetSelected(0, false);
    EXPECT_FALSE(list.Accept(messages));
    EXPECT_EQ(messages.Texts(TMessageKind::Information),
              std::vector<std::string>{"You must select at least 2 column."});
    list.UncheckAll();
    EXPECT_TRUE(list.SelectedKeys().empty());

    // The chosen keys make the Y columns in their order.
    TTxtRows made = Table(setup);
    TTimeSerieChoices choices;
    choices.YColumns = {4, 1};
    ASSERT_TRUE(ApplyTimeSerieChoices(made, choices, setup, messages));
    EXPECT_EQ(made.YColumns, (std::vector<std::string>{"4", "1"}));

    // With a single number column there is nothing to combine, so the list is disabled.
    TTxtRows single = RowsOf(setup, {{"1"}, {"2"}, {"3"}}, T::Number);
    EXPECT_FALSE(TMoreAxisList(single).Enabled());
}

TEST_F(TimeSerieChoices, RowsFromTheGrid) {
    TTableGrid grid;
    grid.AddColumn("X", TTextAlignment::Left);
    grid.AddColumn("Y", TTextAlignment::Left);
    grid.cells = {{"1", "2,5"}, {"2", "3"}};
    TTxtRows rows(setup);
    // Two rows are too few; the grid needs at least three rows with values.
    EXPECT_FALSE(LoadRowsForTimeSerie(rows, grid, messages));
    // The wholly empty row is dropped, and the decimal comma in 2,5 is stored as 2.5.
    grid.cells.push_back({"3", "4"});
    grid.cells.push_back({"", ""});
    ASSERT_TRUE(LoadRowsForTimeSerie(rows, grid, messages));
    EXPECT_EQ(CellsOf(rows), (TCells{{"1", "2.5"}, {"2", "3"}, {"3", "4"}}));
    EXPECT_EQ(rows.Titles, (std::vector<std::string>{"X", "Y"})) << "titles are the captions";
    grid.cells = {{"", ""}, {"", ""}, {"", "1"}, {"", ""}};
    // A cell holding a single space counts as empty, so only one row holds a value.
    grid.cells[0][0] = " ";
    EXPECT_FALSE(LoadRowsForTimeSerie(rows, grid, messages)) << "three rows, two of them empty";
    const std::string tooFew =
        "For creating new \"TIME SERIE project\" you need at least 3 values.";
    // The too-few message from the two-row grid is still recorded, hence two entries.
    EXPECT_EQ(messages.Texts(TMessageKind::Error), (std::vector<std::string>{tooFew, tooFew}));
    messages.Clear();
    // <null> in either case counts as no value. With nothing left in any row, the error becomes
    // the could-not-be-created message instead.
    grid.cells = {{"<null>", ""}, {"", ""}, {"", "<NULL>"}};
    EXPECT_FALSE(LoadRowsForTimeSerie(rows, grid, messages)) << "no row holds a value";
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              (std::vector<std::string>{
                  "Problem with data. \"Time serie project\" could not be created."}));
}

}  // namespace
}  // namespace qv
