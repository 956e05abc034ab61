/*
 * Checks that FillRowsFromDataSerie turns a data serie into text rows. The titles are x, y and m,
 * and each value gets one row holding its x, its value (or the given null text) and its weight.
 * x_labels and Seasonal columns are added only when the labels or keys cover the data. The fixture
 * builds root and child time series, and Cells flattens a row so whole rows can be compared.
 */
#include "project/data_serie_rows.h"

#include <gtest/gtest.h>

#include "project/import/txt_rows.h"
#include "series/tree_fixture.h"

namespace qv {
namespace {

using Row = std::vector<std::string>;

class DataSerieRows : public TTreeTest {
  protected:
    // Collects the text of each column in order, so a whole row compares with one EXPECT_EQ.
    static Row Cells(const TTxtRow& row) {
        Row cells;
        for (const TTxtColumn& c : row.Columns) cells.push_back(c.Text);
        return cells;
    }
};

TEST_F(DataSerieRows, XYAndPeriodWithNullsAsTheNullText) {
    TTimeSerie& root = MakeRoot({1.5, NAN, 3}, {10, 20, 30});
    // Weight 2 on the second point shows in its m cell; rows 0 and 2 keep the weight 1.
    root.Weights.Edit().SetValue(1, 2.0);
    TTxtRows rows(setup);
    // The NAN at index 1 is written as the null text passed here, "null".
    FillRowsFromDataSerie(root, root.DataSeries[0], rows, "null");
    EXPECT_EQ(rows.Titles, (Row{"x", "y", "m"}));
    ASSERT_EQ(rows.Rows.size(), 3u);
    EXPECT_EQ(Cells(rows.Rows[0]), (Row{"10", "1.5", "1"}));
    EXPECT_EQ(Cells(rows.Rows[1]), (Row{"20", "null", "2"}));
    EXPECT_EQ(Cells(rows.Rows[2]), (Row{"30", "3", "1"}));
}

TEST_F(DataSerieRows, LabelsAndSeasonalKeysWhenTheyCoverTheData) {
    TTimeSerie& root = MakeRoot({4, 5});
    for (const char* key : {"01.2020", "02.2020"}) root.SeasonalKeys.Edit().Add(Value::Text(key));
    root.XLabels.Edit().AddWithKey(Value::Text("Jan"), 1.0);
    TTxtRows rows(setup);
    FillRowsFromDataSerie(root, root.DataSeries[0], rows, "");
    EXPECT_EQ(rows.Titles, (Row{"x", "y", "m", "Seasonal"})) << "one label for two values";

    // With a second label the labels cover both values, so the child's rows gain an x_labels
    // column before Seasonal.
    root.XLabels.Edit().AddWithKey(Value::Text("Feb"), 2.0);
    // A child on the root's axis takes the root's keys.
    TTimeSerie& child = root.AddChild();
    root.CopyAxisFromRoot(child);
    root.CopyWeightsFromRoot(child);
    TDataSerie& fit = AddSerie(child, SerieKind::LinearRegression);
    fit.Values.Add(4.25);
    fit.Values.Add(4.75);
    FillRowsFromDataSerie(child, fit, rows, "");
    EXPECT_EQ(rows.Titles, (Row{"x", "y", "m", "x_labels", "Seasonal"}));
    ASSERT_EQ(rows.Rows.size(), 2u);
    EXPECT_EQ(Cells(rows.Rows[1]), (Row{"2", "4.75", "1", "Feb", "02.2020"}));
}

}  // namespace
}  // namespace qv
