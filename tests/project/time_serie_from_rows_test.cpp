/*
 * Tests CreateTimeSerieFromRows, which turns imported text rows into the root time serie of a
 * serie list. The root gets X values, weights from the M column, Y data series, X labels, seasonal
 * keys, and the season index and cycle of each value. On failure the function returns null, leaves
 * no new serie in the list and records an error. The seasonal cases cover keys read through a
 * mask, a plain frequency with no key column, and keys read as dates. They also check
 * SeasonalKeyAtX, which continues the keys past the last X value.
 */
#include "project/time_serie_from_rows.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "project/import/txt_rows.h"
#include "series/seasonal_labels.h"
#include "series/tree_fixture.h"

namespace qv {
namespace {

using FromRows = TTreeTest;

// One TTxtRow per inner vector, each cell given the same column type.
TTxtRows MakeRows(const TSetup& setup, std::vector<std::vector<std::string>> cells,
                  TColumnType type = TColumnType::NotSet) {
    TTxtRows rows(setup);
    for (auto& line : cells) {
        TTxtRow row;
        for (auto& text : line) row.Columns.push_back({text, type});
        rows.Rows.push_back(row);
    }
    return rows;
}

TEST_F(FromRows, BuildsTheRoot) {
    // Eight quarters; the second Y column has an empty cell.
    TTxtRows rows = MakeRows(setup, {{"2001", "1.5", "10", "a", "2", "1/2001"},
                                     {"2002", "", "11", "b", "3", "2/2001"},
                                     {"2003", "2,5", "12", "c", "1", "3/2001"},
                                     {"2004", "3", "13", "d", "1", "4/2001"},
                                     {"2005", "4", "14", "e", "1", "1/2002"},
                                     {"2006", "5", "15", "f", "1", "2/2002"},
                                     {"2007", "6", "16", "g", "1", "3/2002"},
                                     {"2008", "7", "17", "h", "1", "4/2002"}});
    // Column 1 is the original Y and column 2 becomes an Info serie. Column 3 gives the X labels,
    // column 4 the weights, and column 5 the quarter keys read through "q/y" with period length 2.
    rows.XColumn = 0;
    rows.YColumns = {"1", "2"};
    rows.XLabelsColumn = 3;
    rows.MColumn = 4;
    rows.SeasonalSupport = true;
    rows.XSeasonalColumn = 5;
    rows.SeasonalMask = "q/y";
    rows.SeasonalPeriodLength = 2;
    rows.Remark.Title = "Sales";

    TTimeSerie* root = CreateTimeSerieFromRows(list, rows);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(messages.Entries().empty());
    // The new serie becomes the list's root, in the Original section at order 1.
    EXPECT_EQ(list.Root(), root);
    EXPECT_EQ(root->SectionSlots[0].Code, Section::Original);
    EXPECT_EQ(root->SectionSlots[0].Order, 1);
    EXPECT_EQ(root->ImportRemark.Title, "Sales");
    ASSERT_EQ(root->DataSeries.Count(), 2);
    EXPECT_EQ(root->DataSeries[0].Kind, SerieKind::Original);
    EXPECT_EQ(root->DataSeries[1].Kind, SerieKind::Info);
    EXPECT_EQ(root->XValues->GetNumber(2), 2003);
    EXPECT_EQ(root->Weights->GetNumber(0), 2);
    EXPECT_TRUE(root->DataSeries[0].Values.IsNull(1)) << "an empty cell is a null";
    EXPECT_EQ(root->DataSeries[0].Values.GetNumber(2), 2.5) << "a comma is read as decimal mark";
    EXPECT_EQ(root->XLabels->GetValue(1).AsText(), "b");
    // The label of row 1 is keyed by that row's X value, 2002.
    EXPECT_EQ(root->XLabels->GetItemKey(1).AsNumber(), 2002);
    EXPECT_EQ(root->SeasonalKeys->GetValue(0).AsText(), "1/2001");
    // Row 6 holds key "3/2002", so it is season 3 of cycle 2002.
    EXPECT_EQ(root->SeasonIndexes->GetNumber(6), 3);
    EXPECT_EQ(root->SeasonCycles->GetNumber(6), 2002);
    EXPECT_EQ(root->ChartTitle, "Original data, Info serie");
}

// Without an M column every weight is 1, and without a labels column XLabels stays empty.
TEST_F(FromRows, UnitWeightsAndRefusedX) {
    TTxtRows rows = MakeRows(setup, {{"1", "5"}, {"2", "6"}});
    rows.XColumn = 0;
    rows.YColumns = {"1"};
    TTimeSerie* root = CreateTimeSerieFromRows(list, rows);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Weights->GetNumber(1), 1);
    EXPECT_EQ(root->XLabels->Count(), 0);

    // The text "x" in the X column is not a number, so the build is refused with one error.
    TTxtRows bad = MakeRows(setup, {{"1", "5"}, {"x", "6"}});
    bad.XColumn = 0;
    bad.YColumns = {"1"};
    EXPECT_EQ(CreateTimeSerieFromRows(list, bad), nullptr);
    // The one serie counted is the root from the first build above.
    EXPECT_EQ(list.Count(), 1) << "nothing is left behind";
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u);
}

TEST_F(FromRows, FailedInputChecksBuildNothing) {
    // An empty X cell fails the input checks before anything is built, so the list stays empty.
    TTxtRows rows = MakeRows(setup, {{"1", "5"}, {"", "6"}, {"3", "7"}});
    rows.XColumn = 0;
    rows.YColumns = {"1"};
    EXPECT_EQ(CreateTimeSerieFromRows(list, rows), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{"X column contains NULL values."});
}

TEST_F(FromRows, XIsPreparedFirst) {
    // Unordered X: the rows are sorted with their Y values.
    TTxtRows sorted = MakeRows(setup, {{"3", "30"}, {"1", "10"}, {"2", "20"}}, TColumnType::Number);
    sorted.XColumn = 0;
    sorted.YColumns = {"1"};
    // X 3, 1, 2 is sorted to 1, 2, 3 and each Y moves with its row, so index 0 holds 10 and index
    // 2 holds 30.
    TTimeSerie* root = CreateTimeSerieFromRows(list, sorted);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->XValues->GetNumber(0), 1);
    EXPECT_EQ(root->DataSeries[0].Values.GetNumber(0), 10);
    EXPECT_EQ(root->DataSeries[0].Values.GetNumber(2), 30);

    // A text X column gives order numbers from the offset.
    TTxtRows months = MakeRows(setup, {{"Jan", "1"}, {"Feb", "2"}, {"Mar", "3"}});
    for (auto& row : months.Rows) {
        row.Columns[0].ColumnType = TColumnType::Text;
        row.Columns[1].ColumnType = TColumnType::Number;
    }
    months.XColumn = 0;
    months.YColumns = {"1"};
    // With offset 5, the text X values "Jan", "Feb" and "Mar" become X 5, 6 and 7.
    months.XFromDateString_IDOffset = 5;
    TTimeSeries other(setup, messages);
    root = CreateTimeSerieFromRows(other, months);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->XValues->GetNumber(0), 5);
    EXPECT_EQ(root->XValues->GetNumber(2), 7);
}

// The seasons and cycles of each kind of seasonal key, and the keys that
// continue the series beyond its last value.
TEST_F(FromRows, SeasonsOfKeysFrequenciesAndDates) {
    // An empty keys list means no key column (XSeasonalColumn -1). By the case names, period
    // length 0 reads months by year and 1 months by quarter. 2 reads quarters by year and 3 uses a
    // plain frequency, while 4, 5 and 7 read month dates, quarter dates and days.
    const struct {
        const char* name;
        std::vector<std::string> keys;  // none: the seasons are numbered from the first value
        std::string mask;
        int periodLength, frequency, firstSeason;
        std::vector<double> seasons, cycles;
        std::string continued;  // the key two steps after the last one
    } cases[] = {
        {"months from November",
         {"11.1920", "12.1920", "01.1921", "02.1921", "03.1921", "04.1921", "05.1921", "06.1921",
          "07.1921", "08.1921", "09.1921", "10.1921", "11.1921"},
         "m.y",
         0,
         0,
         1,
         {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         {1920, 1920, 1921, 1921, 1921, 1921, 1921, 1921, 1921, 1921, 1921, 1921, 1921},
         "01.1922"},
        {"months by quarter",
         {"2/1/1", "3/1/1", "4/2/1", "5/2/1"},
         "m/q/y",
         1,
         0,
         1,
         {2, 3, 1, 2},
         {1, 1, 2, 2},
         "7/3/1"},
        {"quarters over a year end",
         {"3-2001", "4-2001", "1-2002", "2-2002", "3-2002"},
         "q-y",
         2,
         0,
         1,
         {3, 4, 1, 2, 3},
         {2001, 2001, 2002, 2002, 2002},
         "1-2003"},
        {"frequency 3 from season 2", {}, "", 3, 3, 2, {2, 3, 1, 2, 3}, {1, 1, 2, 2, 2}, ""},
        {"month-end dates",
         {"2001-10-31", "2001-11-30", "2001-12-31", "2002-01-31", "2002-02-28", "2002-03-31",
          "2002-04-30", "2002-05-31", "2002-06-30", "2002-07-31", "2002-08-31", "2002-09-30",
          "2002-10-31"},
         "",
         4,
         0,
         1,
         {10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {2001, 2001, 2001, 2002, 2002, 2002, 2002, 2002, 2002, 2002, 2002, 2002, 2002},
         "2002-12-31"},
        {"quarters by date",
         {"1.7.2001", "1.10.2001", "1.1.2002", "1.4.2002", "1.7.2002"},
         "",
         5,
         0,
         1,
         {3, 4, 1, 2, 3},
         {2001, 2001, 2002, 2002, 2002},
         "1.1.2003"},
        {"days of the week",
         {"03/02/2024", "04/02/2024", "05/02/2024", "06/02/2024", "07/02/2024", "08/02/2024",
          "09/02/2024", "10/02/2024"},
         "",
         7,
         0,
         1,
         {6, 7, 1, 2, 3, 4, 5, 6},
         {2821, 2821, 2822, 2822, 2822, 2822, 2822, 2822},
         "12/02/2024"},
    };
    // Each case clears the list and builds a fresh root. Row i has X i + 1 and Y 10(i + 1), plus
    // its key when there is one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        std::vector<std::vector<std::string>> cells;
        for (size_t i = 0; i < c.seasons.size(); ++i) {
            cells.push_back({std::to_string(i + 1), std::to_string(10 * (i + 1))});
            // For "months by quarter", month 4 is the first month of quarter 2, so seasons run 2,
            // 3, 1, 2. Two steps past "5/2/1" gives "7/3/1".
            if (!c.keys.empty()) cells.back().push_back(c.keys[i]);
        }
        TTxtRows rows = MakeRows(setup, cells);
        rows.XColumn = 0;
        rows.YColumns = {"1"};
        rows.SeasonalSupport = true;
        rows.XSeasonalColumn = c.keys.empty() ? -1 : 2;
        rows.SeasonalMask = c.mask;
        rows.SeasonalPeriodLength = static_cast<std::uint8_t>(c.periodLength);
        rows.SeasonalFrequency = c.frequency;
        rows.SeasonalFirstSeason = c.firstSeason;
        TTimeSerie* root = CreateTimeSerieFromRows(list, rows);
        ASSERT_NE(root, nullptr) << ::testing::PrintToString(messages.Texts(TMessageKind::Error));
        const auto seasons = root->SeasonIndexes->Numbers();
        const auto cycles = root->SeasonCycles->Numbers();
        EXPECT_EQ(std::vector<double>(seasons.begin(), seasons.end()), c.seasons);
        EXPECT_EQ(std::vector<double>(cycles.begin(), cycles.end()), c.cycles);
        EXPECT_EQ(root->SeasonalKeys->Count(), static_cast<int>(c.keys.size()));
        if (c.continued.empty()) {
            // Without a key column nothing continues past the values. X = Count + 2 is two steps
            // after the last value, and a non-whole X such as Count + 2.5 has no key.
            EXPECT_FALSE(SeasonalKeyAtX(*root, root->XValues->Count() + 2.0));
        } else {
            // X 1 maps back to the first key itself.
            EXPECT_EQ(SeasonalKeyAtX(*root, 1), c.keys.front());
            EXPECT_EQ(SeasonalKeyAtX(*root, root->XValues->Count() + 2.0), c.continued);
            EXPECT_FALSE(SeasonalKeyAtX(*root, root->XValues->Count() + 2.5));
        }
    }
}

// Weekly dates: 52 seasons counted on from the first date's week, so a
// year's 53rd weekly date opens the next cycle.
TEST_F(FromRows, WeeksAreCountedOnFromTheFirstDate) {
    using namespace std::chrono;
    std::vector<std::vector<std::string>> cells;
    // Sixty dates a week apart from 2001-12-17, written as yyyy-mm-dd.
    const sys_days first = sys_days(year(2001) / December / 17);
    for (int i = 0; i < 60; ++i) {
        const year_month_day d{first + days(7 * i)};
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(d.year()), unsigned(d.month()),
                      unsigned(d.day()));
        cells.push_back({std::to_string(i + 1), "1", text});
    }
    TTxtRows rows = MakeRows(setup, cells);
    rows.XColumn = 0;
    rows.YColumns = {"1"};
    rows.SeasonalSupport = true;
    rows.XSeasonalColumn = 2;
    // Period length 6 reads the keys as weekly dates.
    rows.SeasonalPeriodLength = 6;
    TTimeSerie* root = CreateTimeSerieFromRows(list, rows);
    ASSERT_NE(root, nullptr);
    // 2001-12-17 is day 351 of its year: week 51.
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(root->SeasonIndexes->GetNumber(i), (50 + i) % 52 + 1) << i;
    // X 61 is one step past the 60th date, 2003-02-03, so its key is 420 days after the first
    // date. By the formula above, index 2 (2001-12-31) is already season 1.
    EXPECT_EQ(SeasonalKeyAtX(*root, 61), "2003-02-10");
}

}  // namespace
}  // namespace qv
