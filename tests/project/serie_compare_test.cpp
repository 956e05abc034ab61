/*
 * Tests that two data series of equal length are compared row by row. CompareProblem must return
 * an empty text before CompareRows is used. Each row then holds the shared X, both Y values, their
 * difference and their ratio, formatted with the given decimals and null text. When the Y counts
 * or the X counts differ, the message names which count differs.
 */
#include "project/serie_compare.h"

#include <cmath>

#include <gtest/gtest.h>

#include "series/data_serie.h"
#include "stat/value.h"

namespace qv {
namespace {

// A serie of its own X values 1…n; NAN in `y` stands for a null.
void Fill(TDataSerie& serie, const std::vector<double>& y, int xCount = -1) {
    // A negative xCount gives one X per Y value. A smaller count gives the serie fewer X than Y
    // values, which is what the shortX case needs.
    const int n = xCount < 0 ? static_cast<int>(y.size()) : xCount;
    for (int i = 0; i < n; ++i) serie.XValues.Edit().Insert(i, Value(i + 1.0));
    for (size_t i = 0; i < y.size(); ++i)
        serie.Values.Insert(static_cast<int>(i), std::isnan(y[i]) ? kNull : Value(y[i]));
}

// Row 0 traces the arithmetic: 10 − 4 = 6 and 10 / 4 = 2.5, printed with two decimals as "6.00"
// and "2.50".
TEST(SerieCompare, RowsHoldBothValuesTheirDifferenceAndRatio) {
    TDataSerie a(nullptr), b(nullptr);
    Fill(a, {10, 3, NAN, 5});
    Fill(b, {4, 0, 2, 5});
    ASSERT_EQ(CompareProblem(a, b), "");
    const TValueFormat format{2, "<null>"};
    const std::vector<TSerieCompareRow> rows = CompareRows(a, b, format);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].X, "1.00");
    EXPECT_EQ(rows[0].Y1, "10.00");
    EXPECT_EQ(rows[0].Y2, "4.00");
    EXPECT_EQ(rows[0].Difference, "6.00");
    EXPECT_EQ(rows[0].Ratio, "2.50");
    // A zero divisor gives 0.
    EXPECT_EQ(rows[1].Difference, "3.00");
    EXPECT_EQ(rows[1].Ratio, "0.00");
    // A null operand leaves both cells empty.
    EXPECT_EQ(rows[2].Y1, "<null>");
    EXPECT_EQ(rows[2].Difference, "");
    EXPECT_EQ(rows[2].Ratio, "");
    EXPECT_EQ(rows[3].Difference, "0.00");
    EXPECT_EQ(rows[3].Ratio, "1.00");
}

TEST(SerieCompare, SeriesOfDifferentLengthAreNotComparable) {
    TDataSerie ten(nullptr), twelve(nullptr), shortX(nullptr);
    Fill(ten, std::vector<double>(10, 1.0));
    Fill(twelve, std::vector<double>(12, 1.0));
    // Ten Y values but only nine X values, so the Y counts match and the X counts do not.
    Fill(shortX, std::vector<double>(10, 1.0), 9);
    EXPECT_EQ(CompareProblem(ten, twelve),
              "Selected data series has different values count (Y) - serias are not comparable.");
    EXPECT_EQ(CompareProblem(ten, shortX),
              "Selected data series has different values count (X) - serias are not comparable.");
}

}  // namespace
}  // namespace qv
