/*
 * Tests CreateTimeSerieFromRows, which turns parsed text rows into the list's root time serie. The
 * chosen X column gives the X values and each Y column a data serie, while optional label, weight
 * and seasonal-key columns fill the root's other variables. A row whose X cannot be read makes the
 * call return null and leaves the list as it was.
 */
#include "series/time_serie_from_rows.h"

#include <cmath>

#include "project/txt_rows.h"
#include "tree_fixture.h"

namespace qv {
namespace {

using FromRows = TTreeTest;

// Every cell starts as NotSet, so the conversion itself must decide how to read each text; rows
// keep the order of the outer vector.
TTxtRows MakeRows(const TSetup& setup, std::vector<std::vector<std::string>> cells) {
    TTxtRows rows(setup);
    for (auto& line : cells) {
        TTxtRow row;
        for (auto& text : line) row.Columns.push_back({text, TColumnType::NotSet});
        rows.Rows.push_back(row);
    }
    return rows;
}

// Row two has an empty Y cell and month 13 in its seasonal key, so it covers both a null value and
// an unreadable key. Row three's "2,5" covers the comma read as a decimal mark.
TEST_F(FromRows, BuildsTheRoot) {
    TTxtRows rows = MakeRows(setup, {{"2001", "1.5", "10", "a", "2", "01.2001"},
                                     {"2002", "", "11", "b", "3", "13.2001"},
                                     {"2003", "2,5", "12", "c", "1", "03.2001"}});
    rows.XColumn = 0;
    // Two Y columns give two data series: the first is the original data and the second an info
    // serie, as the chart title at the end shows.
    rows.YColumns = {"1", "2"};
    rows.XLabelsColumn = 3;
    // Weights come from column 4, so the root's first weight is 2.
    rows.MColumn = 4;
    rows.SeasonalSupport = true;
    rows.XSeasonalColumn = 5;
    rows.SeasonalMask = "MM.YYYY";
    rows.SeasonalPeriodLength = 0;
    rows.Remark.Title = "Sales";

    TTimeSerie* root = CreateTimeSerieFromRows(list, rows);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(list.Root(), root);
    EXPECT_EQ(root->SectionSlots[0].Code, 2);
    EXPECT_EQ(root->SectionSlots[0].Order, 1);
    EXPECT_EQ(root->ImportRemark.Title, "Sales");
    ASSERT_EQ(root->DataSeries.Count(), 2);
    EXPECT_EQ(root->DataSeries[0].Kind, 2);
    EXPECT_EQ(root->DataSeries[1].Kind, 30);
    EXPECT_EQ(root->XValues->GetNumber(2), 2003);
    EXPECT_EQ(root->Weights->GetNumber(0), 2);
    EXPECT_TRUE(root->DataSeries[0].Values.IsNull(1)) << "an empty cell is a null";
    EXPECT_EQ(root->DataSeries[0].Values.GetNumber(2), 2.5) << "a comma is read as decimal mark";
    EXPECT_EQ(root->XLabels->GetValue(1).AsText(), "b");
    // Each label keeps its row's X as item key, so label "b" has key 2002.
    EXPECT_EQ(root->XLabels->GetItemKey(1).AsNumber(), 2002);
    EXPECT_EQ(root->SeasonalKeys->GetValue(0).AsText(), "01.2001");
    // Under the mask MM.YYYY, "01.2001" splits into season index 1 and cycle 2001.
    EXPECT_EQ(root->SeasonIndexes->GetNumber(0), 1);
    EXPECT_EQ(root->SeasonCycles->GetNumber(0), 2001);
    EXPECT_TRUE(root->SeasonIndexes->IsNull(1)) << "an unreadable key keeps its place as a null";
    EXPECT_EQ(root->SeasonIndexes->GetNumber(2), 3);
    EXPECT_EQ(root->ChartTitle, "Original data, Info serie");
}

// Without an M column every weight is 1, and without a label column XLabels stays empty. The
// second call has "x" in its X column and must be refused.
TEST_F(FromRows, UnitWeightsAndRefusedX) {
    TTxtRows rows = MakeRows(setup, {{"1", "5"}, {"2", "6"}});
    rows.XColumn = 0;
    rows.YColumns = {"1"};
    TTimeSerie* root = CreateTimeSerieFromRows(list, rows);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Weights->GetNumber(1), 1);
    EXPECT_EQ(root->XLabels->Count(), 0);

    TTxtRows bad = MakeRows(setup, {{"1", "5"}, {"x", "6"}});
    bad.XColumn = 0;
    bad.YColumns = {"1"};
    EXPECT_EQ(CreateTimeSerieFromRows(list, bad), nullptr);
    // The list still holds only the root from the first call.
    EXPECT_EQ(list.Count(), 1) << "nothing is left behind";
}

}  // namespace
}  // namespace qv
