/*
 * Tests for CalcBaseStatistics, which fills a data serie's Statistics list with descriptive items
 * and, for fitted series, with fit measures. Each test builds a root through the TTreeTest
 * fixture's MakeRoot(), runs the calculation, and reads items by code through Stat(). The checks
 * cover the display order of the codes, values worked by hand, null and degenerate inputs, median
 * and quartiles against a full sort, the fit items that each kind of serie gets, and how a chart's
 * copy of the original data gets its items, either taken over from the root or computed on its
 * own.
 */
#include "series/base_statistics.h"

#include <cmath>

#include "base/number_text.h"
#include "series/model.h"
#include "series/tree_fixture.h"
#include "stat/regression_calc.h"

namespace qv {
namespace {

using BaseStatistics = TTreeTest;

// Takes the code as an int so that the case tables can hold codes as plain numbers; the Value it
// returns can be null.
Value Stat(const TDataSerie& s, int code) {
    return s.Statistics.GetStatValue(static_cast<TStatisticCode>(code));
}

TEST_F(BaseStatistics, CodesInDisplayOrder) {
    TTimeSerie& root = MakeRoot({3, 1, 4, 1, 5, 9});
    CalcBaseStatistics(root);
    std::vector<int> codes;
    for (const TStatistic& s : root.DataSeries[0].Statistics.Items()) codes.push_back(s.Kind);
    // The items must come in exactly this order, 27 codes in all, which ends with the three
    // partial sums and their interval length.
    const std::vector<int> expected = {StatisticCode::Count,
                                       StatisticCode::CountNotNull,
                                       StatisticCode::CountNotZero,
                                       StatisticCode::CountPositive,
                                       StatisticCode::CountNegative,
                                       StatisticCode::Mean,
                                       StatisticCode::AbsMeanDifference,
                                       StatisticCode::UnbiasedVariance,
                                       StatisticCode::Variance,
                                       StatisticCode::UnbiasedStdDev,
                                       StatisticCode::StdDev,
                                       StatisticCode::ChronologicalMean,
                                       StatisticCode::AverageGrowthRate,
                                       StatisticCode::AverageIncrement,
                                       StatisticCode::Min,
                                       StatisticCode::Max,
                                       StatisticCode::Range,
                                       StatisticCode::Sum,
                                       StatisticCode::Median,
                                       StatisticCode::Q1,
                                       StatisticCode::Q3,
                                       StatisticCode::Kurtosis,
                                       StatisticCode::Skewness,
                                       StatisticCode::PartialSum1,
                                       StatisticCode::PartialSum2,
                                       StatisticCode::PartialSum3,
                                       StatisticCode::PartialSumLength};
    EXPECT_EQ(codes, expected);
    // GetStatText formats the mean 23 / 6 with four decimals and would print "<null>" for a null
    // item.
    EXPECT_EQ(root.DataSeries[0].Statistics[0].Formula, "n");
    EXPECT_EQ(root.DataSeries[0].Statistics.GetStatText(StatisticCode::Mean, {4, "<null>"}),
              "3.8333");
}

// Expected values: mean, variances, moments and quartile rules worked by hand
// (population sigma; skewness divided by sigma^3 (n-1); kurtosis Σz^4/n − 3).
TEST_F(BaseStatistics, ValuesOfASerie) {
    TTimeSerie& root = MakeRoot({3, 1, 4, 1, 5, 9});
    CalcBaseStatistics(root);
    const TDataSerie& s = root.DataSeries[0];
    // The sum is 23 over 6 values, which gives about 3.8333.
    const double mean = 23.0 / 6;
    double sumSq = 0, third = 0, fourth = 0;
    for (double y : {3, 1, 4, 1, 5, 9}) sumSq += (y - mean) * (y - mean);
    // This is the population sigma, divided by n = 6 and not by n - 1.
    const double sigma = std::sqrt(sumSq / 6);
    for (double y : {3, 1, 4, 1, 5, 9}) {
        third += std::pow(y - mean, 3);
        fourth += std::pow((y - mean) / sigma, 4);
    }
    EXPECT_EQ(Stat(s, StatisticCode::Count).AsNumber(), 6);
    EXPECT_DOUBLE_EQ(Stat(s, StatisticCode::Mean).AsNumber(), mean);
    EXPECT_DOUBLE_EQ(Stat(s, StatisticCode::Variance).AsNumber(), sumSq / 6);
    EXPECT_DOUBLE_EQ(Stat(s, StatisticCode::UnbiasedVariance).AsNumber(), sumSq / 5);
    EXPECT_DOUBLE_EQ(Stat(s, StatisticCode::StdDev).AsNumber(), sigma);
    // The mean of the absolute deviations from 23 / 6, written out one value at a time.
    EXPECT_DOUBLE_EQ(Stat(s, StatisticCode::AbsMeanDifference).AsNumber(),
                     (0.8333333333333334 + 2.8333333333333335 + 0.16666666666666652 +
                      2.8333333333333335 + 1.1666666666666665 + 5.166666666666667) /
                         6);
    // The chronological mean averages the midpoints of neighbouring values, which gives 5 pairs
    // for 6 values.
    EXPECT_DOUBLE_EQ(
        Stat(s, StatisticCode::ChronologicalMean).AsNumber(),
        ((3 + 1) / 2.0 + (1 + 4) / 2.0 + (4 + 1) / 2.0 + (1 + 5) / 2.0 + (5 + 9) / 2.0) / 5);
    // The growth rate is (last / first)^(1 / (n - 1)), here (9 / 3)^(1 / 5).
    EXPECT_DOUBLE_EQ(Stat(s, StatisticCode::AverageGrowthRate).AsNumber(), std::pow(3.0, 1.0 / 5));
    // The increment is (last - first) / (n - 1) = (9 - 3) / 5.
    EXPECT_DOUBLE_EQ(Stat(s, StatisticCode::AverageIncrement).AsNumber(), 6.0 / 5);
    EXPECT_EQ(Stat(s, StatisticCode::Min).AsNumber(), 1);
    EXPECT_EQ(Stat(s, StatisticCode::Max).AsNumber(), 9);
    EXPECT_EQ(Stat(s, StatisticCode::Range).AsNumber(), 8);
    EXPECT_EQ(Stat(s, StatisticCode::Sum).AsNumber(), 23);
    EXPECT_EQ(Stat(s, StatisticCode::Median).AsNumber(), 3.5);  // sorted 1 1 3 4 5 9
    EXPECT_EQ(Stat(s, StatisticCode::Q1).AsNumber(), 1);        // index ceil(6/4)-1 = 1
    EXPECT_EQ(Stat(s, StatisticCode::Q3).AsNumber(), 5);        // index ceil(18/4)-1 = 4
    EXPECT_NEAR(Stat(s, StatisticCode::Kurtosis).AsNumber(), fourth / 6 - 3,
                1e-13);  // z^4 as (z·z)·(z·z)
    EXPECT_DOUBLE_EQ(Stat(s, StatisticCode::Skewness).AsNumber(),
                     third / (sigma * sigma * sigma * 5));
    // Partial sums in 3 parts of 2: 4, 5, 14, interval length 2.
    EXPECT_EQ(Stat(s, StatisticCode::PartialSum1).AsNumber(), 4);
    EXPECT_EQ(Stat(s, StatisticCode::PartialSum2).AsNumber(), 5);
    EXPECT_EQ(Stat(s, StatisticCode::PartialSum3).AsNumber(), 14);
    EXPECT_EQ(Stat(s, StatisticCode::PartialSumLength).AsNumber(), 2);
}

TEST_F(BaseStatistics, SmallAndDegenerateSeries) {
    // Each case checks one item. For {2, 4, 8}, the chronological mean is (3 + 6) / 2, the growth
    // rate is (8 / 2)^(1/2) and the increment is 6 / 2. The median is null for two values, the
    // growth rate is null when the first value is zero, negative or null, the increment is null
    // when either end is null, and a constant serie has no kurtosis or skewness because its sigma
    // is 0.
    const struct {
        std::initializer_list<double> y;
        int code;
        double expected;  // NAN: null
    } cases[] = {
        {{2, 4, 8}, StatisticCode::ChronologicalMean, 4.5},
        {{2, 4, 8}, StatisticCode::AverageGrowthRate, 2},
        {{2, 4, 8}, StatisticCode::AverageIncrement, 3},
        {{2, 4}, StatisticCode::Median, NAN},
        {{2, 4}, StatisticCode::AverageGrowthRate, 2},
        {{2, 4}, StatisticCode::AverageIncrement, 2},
        {{5}, StatisticCode::ChronologicalMean, NAN},
        {{0, 4, 8}, StatisticCode::AverageGrowthRate, NAN},
        {{-2, 4, 8}, StatisticCode::AverageGrowthRate, NAN},
        {{NAN, 4, 8}, StatisticCode::AverageGrowthRate, NAN},
        {{NAN, 4, 8}, StatisticCode::AverageIncrement, NAN},
        {{4, 8, NAN}, StatisticCode::AverageIncrement, NAN},
        {{5, 1, 3, 2}, StatisticCode::Median, 2.5},
        {{5, 1, 3}, StatisticCode::Median, 3},
        {{7, 7, 7}, StatisticCode::Kurtosis, NAN},
        {{7, 7, 7}, StatisticCode::Skewness, NAN},
    };
    for (const auto& c : cases) {
        // Emptying the fixture's list lets each case start from a single fresh root.
        list.Clear();
        TTimeSerie& root = MakeRoot(c.y);
        CalcBaseStatistics(root);
        const Value v = Stat(root.DataSeries[0], c.code);
        if (std::isnan(c.expected))
            EXPECT_TRUE(v.IsNull()) << "code " << c.code;
        else
            EXPECT_DOUBLE_EQ(v.AsNumber(), c.expected) << "code " << c.code;
    }
}

// Statistics of a serie with a gap are those of its present values.
TEST_F(BaseStatistics, NullsAreSkipped) {
    // Count takes in all 5 entries and CountNotNull only 4; the mean is 20 / 4.
    TTimeSerie& gap = MakeRoot({2, NAN, 4, 8, 6});
    CalcBaseStatistics(gap);
    const TDataSerie& s = gap.DataSeries[0];
    EXPECT_EQ(Stat(s, StatisticCode::Count).AsNumber(), 5);
    EXPECT_EQ(Stat(s, StatisticCode::CountNotNull).AsNumber(), 4);
    EXPECT_EQ(Stat(s, StatisticCode::Mean).AsNumber(), 5);
    EXPECT_EQ(Stat(s, StatisticCode::Median).AsNumber(), 5);  // median of 2 4 6 8
    EXPECT_EQ(Stat(s, StatisticCode::Q1).AsNumber(), 3);      // (2+4)/2
    EXPECT_EQ(Stat(s, StatisticCode::ChronologicalMean).AsNumber(),
              ((4 + 8) / 2.0 + (8 + 6) / 2.0) / 2);  // pairs with a null skipped
    // Deviations -3 -1 3 1, sigma² 5: kurtosis (81+1+81+1)/25/4 − 3.
    EXPECT_DOUBLE_EQ(Stat(s, StatisticCode::Kurtosis).AsNumber(), 164.0 / 25 / 4 - 3);
}

TEST_F(BaseStatistics, SmoothingRegressionAndModelItems) {
    // The child holds an original copy, an exponential smoothing, an SMA whose first value is
    // null, and a linear fit of the copy.
    TTimeSerie& root = MakeRoot({1, 2, 3, 4, 5, 6});
    TTimeSerie& child = root.AddChild();
    root.CopyAxisFromRoot(child);
    root.AddOriginalCopy(child);
    TDataSerie& smoothing = AddSerie(child, SerieKind::ExpSmoothing);
    for (double v : {1.0, 1.5, 2.5, 3.5, 4.5, 5.5}) smoothing.Values.Add(v);
    TDataSerie& sma = AddSerie(child, SerieKind::Sma);
    for (double v : {double(NAN), 1.5, 2.5, 3.5, 4.5, 5.5})
        sma.Values.Add(std::isnan(v) ? kNull : Value(v));
    TDataSerie* line = root.AddLinearFit(child, child.DataSeries[0]);
    ASSERT_NE(line, nullptr);
    CalcBaseStatistics(child);
    // Residuals against 1..6 are 0 and then five of 0.5, so the MAE is 2.5 / 6 and the SSE is 5 ·
    // 0.25.
    EXPECT_DOUBLE_EQ(Stat(smoothing, StatisticCode::MAE).AsNumber(), 2.5 / 6);  // MAE
    EXPECT_DOUBLE_EQ(Stat(smoothing, StatisticCode::SSE).AsNumber(), 1.25);     // SSE
    EXPECT_TRUE(Stat(sma, StatisticCode::MAE).IsNull()) << "fit measures need every fitted value";
    EXPECT_EQ(Stat(*line, StatisticCode::Count).AsNumber(), 6)
        << "a linear fit gets descriptive items only";
    EXPECT_TRUE(Stat(child.DataSeries[0], StatisticCode::MAE).IsNull())
        << "an original copy gets no fit items";
}

// Median and quartiles are read at a few ranks of the present values; they
// must be those of the whole sorted list, for every count, with ties and nulls.
TEST_F(BaseStatistics, MedianAndQuartilesAsOfTheSortedValues) {
    // A fixed-seed pseudo-random sequence gives values in (0, 1) that are the same on every run.
    double state = 7;
    for (int n = 0; n <= 30; ++n) {
        // For even n the values are floored to 0..5, which makes ties; for odd n they are almost
        // surely distinct.
        const bool ties = n % 2 == 0;
        list.Clear();
        TTimeSerie& root = MakeRoot({});
        TVariable present;
        for (int i = 0; i < n; ++i) {
            state = std::fmod(48271 * state, 2147483647.0);
            const double u = state / 2147483647.0;
            const double y = ties ? std::floor(u * 6) : u;
            // Every fifth entry from index 3 on is null and is left out of the reference list.
            const bool isNull = i % 5 == 3;
            root.XValues.Edit().Add(double(i));
            root.Weights.Edit().Add(1.0);
            root.DataSeries[0].Values.Add(isNull ? kNull : Value(y));
            if (!isNull) present.Add(y);
        }
        // With no values there is nothing to compute.
        if (n == 0) continue;
        CalcBaseStatistics(root);
        present.Sort(false);
        const int p = present.Count();
        // The reference median is null for at most 2 present values, the middle value for an odd
        // count, and the mean of the two middle values for an even count.
        const Value median =
            p <= 2       ? kNull
            : p % 2 == 1 ? present.GetValue(p / 2)
                         : Value((present.GetNumber(p / 2 - 1) + present.GetNumber(p / 2)) / 2);
        const TDataSerie& s = root.DataSeries[0];
        EXPECT_EQ(Stat(s, StatisticCode::Median), median) << n;
        // The quartiles must equal GetQuartile1 and GetQuartile3 applied to the whole sorted list
        // of present values.
        EXPECT_EQ(Stat(s, StatisticCode::Q1), GetQuartile1(present)) << n;
        EXPECT_EQ(Stat(s, StatisticCode::Q3), GetQuartile3(present)) << n;
    }
}

// A chart's copy of the original data has the original's descriptive items,
// whether they are computed or taken over from the root; a copy that differs
// in a value or in its weights has its own.
TEST_F(BaseStatistics, CopiesOfTheOriginalData) {
    // The null at index 2 leaves 6 present values that sum to 23.
    TTimeSerie& root = MakeRoot({3, 1, NAN, 4, 1, 5, 9});
    const auto items = [](const TDataSerie& s) {
        std::vector<std::pair<int, std::string>> out;
        for (const TStatistic& st : s.Statistics.Items())
            out.push_back(
                {st.Kind, st.Value.IsNumber() ? FormatGeneral(st.Value.AsNumber()) : "null"});
        return out;
    };
    // Adds a child that shares the root's axis and weights and holds a copy of the original serie,
    // and returns that copy.
    const auto chartWithCopy = [&]() -> TDataSerie& {
        TTimeSerie& child = root.AddChild();
        root.CopyAxisFromRoot(child);
        root.CopyWeightsFromRoot(child);
        return *root.AddOriginalCopy(child);
    };
    TDataSerie& computed = chartWithCopy();
    // This copy is computed before the root has any statistics, so it cannot take them over; the
    // next copy is made after the root's calculation.
    CalcBaseStatistics(*computed.GetTimeSerie());  // the root has no statistics yet
    CalcBaseStatistics(root);
    TDataSerie& takenOver = chartWithCopy();
    CalcBaseStatistics(*takenOver.GetTimeSerie());
    auto expected = items(root.DataSeries[0]);
    // Dropping the last four items leaves the 23 items up to Skewness.
    expected.resize(23);  // without the partial sums of the original serie
    EXPECT_EQ(items(computed), expected);
    EXPECT_EQ(items(takenOver), expected);

    TDataSerie& changed = chartWithCopy();
    // With the null set to 2 there are 7 present values, and the mean is (23 + 2) / 7.
    changed.Values.SetValue(2, 2.0);  // the null becomes 2
    CalcBaseStatistics(*changed.GetTimeSerie());
    EXPECT_EQ(Stat(changed, StatisticCode::CountNotNull).AsNumber(), 7);
    EXPECT_DOUBLE_EQ(Stat(changed, StatisticCode::Mean).AsNumber(), 25.0 / 7);

    TDataSerie& weighted = chartWithCopy();
    // Only index 6 gets weight 3, so the pair (5, 9) counts three times.
    TVariable& weights = weighted.GetTimeSerie()->Weights.Edit();
    weights.SetValue(6, 3.0);
    CalcBaseStatistics(*weighted.GetTimeSerie());
    // Pairs (3,1), (4,1), (1,5), (5,9) with weights 1, 1, 1, 3: (2 + 2.5 + 3 + 21) / 6.
    EXPECT_DOUBLE_EQ(Stat(weighted, StatisticCode::ChronologicalMean).AsNumber(), 28.5 / 6);
    // This copy was computed with every weight at 1: the midpoints 2, 2.5, 3 and 7 over 4 pairs.
    // The weight change on the other chart leaves its value as it was.
    EXPECT_DOUBLE_EQ(Stat(takenOver, StatisticCode::ChronologicalMean).AsNumber(), 14.5 / 4);
}

}  // namespace
}  // namespace qv
