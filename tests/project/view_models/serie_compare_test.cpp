/*
 * Checks CompareDataSeries, which sets two data series on the same X values side by side. It
 * builds a data table of both series with their difference and ratio, a table of fit statistics
 * and a residual chart. When the series or their axes differ in length, it returns a refusal
 * instead. Numbers are formatted with the fixture's four decimals, and a null shows as "-".
 */
#include "project/view_models/serie_compare.h"

#include <gtest/gtest.h>

#include "series/section_code.h"
#include "series/statistic_code.h"
#include "series/tree_fixture.h"

namespace qv {
namespace {

using Row = std::vector<std::string>;

class SerieCompare : public TTreeTest {
  protected:
    // Four decimals and "-" for null make every expected cell text below exact.
    void SetUp() override {
        setup.DecimalNumberCount = 4;
        setup.NullValue = "-";
    }
    // A chart on the root's X values with one serie of the kind.
    TDataSerie& Fitted(TTimeSerie& root, std::initializer_list<double> y) {
        TTimeSerie& child = root.AddChild();
        root.CopyAxisFromRoot(child);
        root.CopyWeightsFromRoot(child);
        TDataSerie& s = AddSerie(child, SerieKind::ExponentialRegression);
        for (double v : y) s.Values.Add(std::isnan(v) ? kNull : Value(v));
        return s;
    }
    // Looks up the statistic row by its name in column 0 and returns its value from column 1.
    // "missing" stands out in a failed comparison.
    static std::string Stat(const TSerieComparison& c, TStatisticCode code) {
        for (const auto& row : c.Statistics.Rows())
            if (row->Values.at(0) == StatisticCodeName(code)) return row->Values.at(1);
        return "missing";
    }
};

TEST_F(SerieCompare, TableOfBothSeriesWithDifferenceAndRatio) {
    TTimeSerie& root = MakeRoot({2, 0, NAN, 6});
    TDataSerie& original = root.DataSeries[0];
    TDataSerie& fit = Fitted(root, {1, 0, 3, 0});
    const TSerieComparison c = CompareDataSeries(original, fit, setup, messages);
    ASSERT_TRUE(c.Refusal.empty());
    EXPECT_EQ(c.Title, "Original data vs. Exponential regression");
    std::vector<std::string> captions;
    for (const auto& column : c.Data.Columns) captions.push_back(column.Caption);
    EXPECT_EQ(captions, (Row{"X value", "Original data (Y1)", "Exponential regression (Y2)",
                             "Difference (Y1-Y2)", "Ratio (Y1/Y2)"}));
    ASSERT_EQ(c.Data.Rows().size(), 4u);
    EXPECT_EQ(c.Data.Rows()[0]->Values, (Row{"1.0000", "2.0000", "1.0000", "1.0000", "2.0000"}));
    // 0 / 0 and 6 / 0: a zero divisor gives 0.
    EXPECT_EQ(c.Data.Rows()[1]->Values, (Row{"2.0000", "0.0000", "0.0000", "0.0000", "0.0000"}));
    // The null original shows as "-", the other value still shows, and the difference and ratio
    // are empty.
    EXPECT_EQ(c.Data.Rows()[2]->Values, (Row{"3.0000", "-", "3.0000", "", ""}))
        << "a null operand leaves both cells empty";
    // Here 6 − 0 gives a difference of 6, while the ratio 6 / 0 falls back to 0.
    EXPECT_EQ(c.Data.Rows()[3]->Values, (Row{"4.0000", "6.0000", "0.0000", "6.0000", "0.0000"}));
}

TEST_F(SerieCompare, StatisticsAreTheSecondSerieMeasuredAgainstTheFirst) {
    // Observed 1, 2, 3, 4 against 1, 2, 3, 5 with two parameters (an exponential regression).
    TTimeSerie& root = MakeRoot({1, 2, 3, 4});
    const TSerieComparison c =
        CompareDataSeries(root.DataSeries[0], Fitted(root, {1, 2, 3, 5}), setup, messages);
    std::vector<std::string> names;
    for (const auto& row : c.Statistics.Rows()) names.push_back(row->Values.at(0));
    Row expected;
    for (TStatisticCode code :
         {StatisticCode::R2, StatisticCode::Theil, StatisticCode::AIC, StatisticCode::AICc,
          StatisticCode::BIC, StatisticCode::ME, StatisticCode::SSE, StatisticCode::MSE,
          StatisticCode::RMSE, StatisticCode::MAE, StatisticCode::MPE, StatisticCode::MAPE})
        expected.push_back(StatisticCodeName(code));
    // The statistics are listed in this fixed order.
    EXPECT_EQ(names, expected);
    // Only the last pair differs, by 1, so SSE = 1. The observed mean is 2.5, giving a total sum
    // of squares of 5, so R² = 1 − 1/5 = 0.8.
    EXPECT_EQ(Stat(c, StatisticCode::R2), "0.8000");
    EXPECT_EQ(Stat(c, StatisticCode::SSE), "1.0000");
    // ME is the mean of observed minus fitted, −1 / 4. MPE averages the relative errors, (−1/4) /
    // 4 = −0.0625.
    EXPECT_EQ(Stat(c, StatisticCode::ME), "-0.2500");
    EXPECT_EQ(Stat(c, StatisticCode::MPE), "-0.0625");
    // The AIC and BIC match n·ln(SSE/n) + 2k and n·ln(SSE/n) + k·ln n with n = 4 and k = 2: 4·ln
    // 0.25 ≈ −5.5452, so the AIC is −1.5452 and the BIC is −2.7726.
    EXPECT_EQ(Stat(c, StatisticCode::AIC), "-1.5452");
    EXPECT_EQ(Stat(c, StatisticCode::BIC), "-2.7726");
}

TEST_F(SerieCompare, ASerieComparedWithItselfHasNoDifference) {
    TTimeSerie& root = MakeRoot({3, 5, 8});
    TDataSerie& original = root.DataSeries[0];
    // The same serie is passed as both operands.
    const TSerieComparison c = CompareDataSeries(original, original, setup, messages);
    for (const auto& row : c.Data.Rows()) {
        EXPECT_EQ(row->Values.at(3), "0.0000");
        // Column 3 is the difference and column 4 the ratio.
        EXPECT_EQ(row->Values.at(4), "1.0000");
    }
    // The chart: the differences against X with a line at 0.
    ASSERT_TRUE(c.ResidualChart);
    ASSERT_EQ(c.ResidualChart->Count(), 1);
    const TTimeSerie& chart = (*c.ResidualChart)[0];
    ASSERT_EQ(chart.DataSeries.Count(), 2);
    EXPECT_EQ(chart.DataSeries[0].Kind, SerieKind::Residuals);
    EXPECT_EQ(chart.DataSeries[0].DisplayName(), "Residuals");
    EXPECT_EQ(chart.DataSeries[0].Values.Count(), 3);
    EXPECT_EQ(chart.DataSeries[1].Kind, SerieKind::Constant);
    // The chart's X values are the root's own, 1 to 3.
    EXPECT_EQ(chart.XValues->GetNumber(2), 3.0);
}

TEST_F(SerieCompare, SeriesOfDifferentLengthAreRefused) {
    TTimeSerie& root = MakeRoot({1, 2, 3});
    TDataSerie& original = root.DataSeries[0];
    TDataSerie& longer = Fitted(root, {1, 2, 3, 4});
    // Three values against four are refused before any table is built.
    EXPECT_EQ(CompareDataSeries(original, longer, setup, messages).Refusal, kCompareDifferentY);

    // As many values, on an axis of another length.
    TDataSerie& own = Fitted(root, {1, 2, 3});
    // The serie gets its own axis of four X values while keeping three Y values, so only the X
    // lengths disagree.
    for (double x : {1, 2, 3, 4}) own.XValues.Edit().Add(x);
    const TSerieComparison c = CompareDataSeries(original, own, setup, messages);
    EXPECT_EQ(c.Refusal, kCompareDifferentX);
    // A refusal leaves the data table without rows.
    EXPECT_TRUE(c.Data.Rows().empty());
}

}  // namespace
}  // namespace qv
