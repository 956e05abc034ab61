#include "project/time_serie_from_rows.h"

#include <cmath>

#include "project/import/txt_rows.h"
#include "series/tree_fixture.h"

namespace qv {
namespace {

using FromRows = TTreeTest;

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
    EXPECT_EQ(root->XLabels->GetItemKey(1).AsNumber(), 2002);
    EXPECT_EQ(root->SeasonalKeys->GetValue(0).AsText(), "1/2001");
    EXPECT_EQ(root->SeasonIndexes->GetNumber(6), 3);
    EXPECT_EQ(root->SeasonCycles->GetNumber(6), 2002);
    EXPECT_EQ(root->ChartTitle, "Original data, Info serie");
}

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
    EXPECT_EQ(list.Count(), 1) << "nothing is left behind";
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u);
}

TEST_F(FromRows, FailedInputChecksBuildNothing) {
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
    months.XFromDateString_IDOffset = 5;
    TTimeSeries other(setup, messages);
    root = CreateTimeSerieFromRows(other, months);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->XValues->GetNumber(0), 5);
    EXPECT_EQ(root->XValues->GetNumber(2), 7);
}

}  // namespace
}  // namespace qv
